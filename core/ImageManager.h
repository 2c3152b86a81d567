// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/IImageManager.h"

#include <map>

namespace ombrixal
{

class ImageManager;

/** Fills a new image manager once, as the last step of its construction. */
class ImageSource
{
public:
    virtual ~ImageSource() = default;
    virtual void fill (ImageManager& manager) = 0;
};

class ImageManager : public IImageManager
{
public:
    /** Takes the double-density flag from the primary display (false when there is none). */
    explicit ImageManager (ImageSource* source = nullptr);

    /** Takes the display scale as given (tests). */
    ImageManager (double displayScale, ImageSource* source);

    bool is2xResolution() override { return is2x; }
    juce::Image& getImage (int identifier) override;
    void addImage (int identifier, juce::Image image) override;

    static double getPrimaryDisplayScale();

private:
    std::map<int, juce::Image> images;
    bool is2x = false;
    juce::Image nullImage;
};

} // namespace ombrixal
