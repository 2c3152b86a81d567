// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ombrixal
{

/** The instance's decoded images by number. Message thread only. */
class IImageManager
{
public:
    virtual ~IImageManager() = default;

    virtual bool is2xResolution() = 0;
    virtual juce::Image& getImage (int identifier) = 0;
    virtual void addImage (int identifier, juce::Image image) = 0;
};

} // namespace ombrixal
