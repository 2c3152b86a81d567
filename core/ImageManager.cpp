// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ImageManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrixal
{

// Keeps images in a map by number and marks each valid one with a double-density flag that is
// fixed at construction. An unknown number yields an empty image, not a failure.
ImageManager::ImageManager (ImageSource* source) : ImageManager (getPrimaryDisplayScale(), source) {}

// Only exactly 2.0 sets the flag, not 1.5 or 3.0. It is set before the source runs.
ImageManager::ImageManager (double displayScale, ImageSource* source) : is2x (displayScale == 2.0)
{
    if (source != nullptr)
        source->fill (*this);
}

double ImageManager::getPrimaryDisplayScale()
{
    // Plug-in scanners build instances without a display.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            return display->scale;

    return 1.0;
}

juce::Image& ImageManager::getImage (int identifier)
{
    const auto found = images.find (identifier);

    if (found == images.end())
    {
        // Emptied on each miss, since a caller may have written through the reference handed out
        // earlier.
        nullImage = {};
        return nullImage;
    }

    return found->second;
}

void ImageManager::addImage (int identifier, juce::Image image)
{
    if (image.isValid())
        if (auto* properties = image.getProperties())
            properties->set ("2xResolution", is2x);

    images[identifier] = image;
}

} // namespace ombrixal
