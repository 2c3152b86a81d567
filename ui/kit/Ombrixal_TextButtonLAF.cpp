// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_TextButtonLAF.h"

#include "ui/kit/KitDrawing.h"

namespace ombrixal
{

// Replaces a text button's background and text with one picture chosen by mouse state. setImages()
// and setDrawables() fill the slots and set the mode flags; both draw methods read these flags and
// fall back to the stock JUCE drawing when neither is set. Images are tested before drawables, so
// they win if both flags are on.
Ombrixal_TextButtonLAF::Ombrixal_TextButtonLAF() = default;

Ombrixal_TextButtonLAF::~Ombrixal_TextButtonLAF()
{
    normalDrawable.reset();
    downDrawable.reset();
    overDrawable.reset();
}

void Ombrixal_TextButtonLAF::setImages (const juce::Image& normal, const juce::Image& down, const juce::Image& over)
{
    useImages = true;
    normalImage = normal;
    downImage = down;
    overImage = over;
}

void Ombrixal_TextButtonLAF::setDrawables (const juce::XmlElement& normal, const juce::XmlElement& down,
                                           const juce::XmlElement& over)
{
    useDrawables = true;
    // Must be cleared, or drawButtonText() would go on drawing the old images.
    useImages = false;
    normalDrawable = kitdrawing::drawableFromSvg (normal);
    downDrawable = kitdrawing::drawableFromSvg (down);
    overDrawable = kitdrawing::drawableFromSvg (over);
}

void Ombrixal_TextButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                                   bool isHighlighted, bool isDown)
{
    // The picture is drawn in drawButtonText(), so the stock background is left out here to keep
    // it from showing behind the picture.
    if (useImages || useDrawables)
        return;

    juce::LookAndFeel_V4::drawButtonBackground (g, button, colour, isHighlighted, isDown);
}

void Ombrixal_TextButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool isHighlighted, bool isDown)
{
    const auto area = juce::Rectangle<int> (button.getWidth(), button.getHeight());

    if (useImages)
    {
        // Pressed comes before hovered: a button held down under the mouse shows the down image.
        // An invalid image leaves the button blank.
        const auto& image = isDown ? downImage : (isHighlighted ? overImage : normalImage);
        if (image.isValid())
            kitdrawing::drawImage (g, image, { 0, 0, area.getWidth(), area.getHeight() }, image.getBounds());
        return;
    }

    if (useDrawables)
    {
        // A slot whose document was not an svg element draws nothing.
        const auto* drawable = (isDown ? downDrawable : (isHighlighted ? overDrawable : normalDrawable)).get();
        if (drawable != nullptr)
            kitdrawing::drawDrawableWithin (g, *drawable, area.toFloat(), juce::RectanglePlacement::doNotResize);
        return;
    }

    juce::LookAndFeel_V2::drawButtonText (g, button, isHighlighted, isDown);
}

} // namespace ombrixal
