// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/KitStyle.h"

#include <map>
#include <tuple>

namespace ombrixal::kitdrawing
{

/** The slim rotary arc: the V4 rotary look with a 2-pixel inset and line width at most 4. */
void drawSlimRotaryArc (juce::Graphics& g, int x, int y, int width, int height, float proportion,
                        float startAngle, float endAngle, juce::Slider& slider);

/** A thin rounded outline with a small filled triangle pointing down at the right. */
void drawOutlinedComboBox (juce::Graphics& g, int width, int height, juce::ComboBox& box);

/** The triangle's top y for a box of the given height: (int) ((height - 5) * 0.5). */
int comboTriangleTop (int height);

/** Places the combo text at (5, 0, width - 15, height), centred-left, in the box's text colour. */
void positionComboText (juce::ComboBox::LookAndFeelMethods& laf, juce::ComboBox& box, juce::Label& label);

/** Builds a drawable from an SVG document; null for a document that is not an svg element. */
std::unique_ptr<juce::Drawable> drawableFromSvg (const juce::XmlElement& svg);

/** Wraps an image in a drawable of the image's size; null for a null image. */
std::unique_ptr<juce::Drawable> drawableFromImage (const juce::Image& image);

/** Resampled copies of image areas at device-pixel sizes, shared by every widget of the process
    while anything holds a pointer to it (the main panel does). The software renderer would
    otherwise resample every bitmap on every repaint under a scaled panel. Entries hold their
    source image, so a key's pixel data cannot be reused while it is cached; the least recently
    used entries go once the budget is exceeded. Message thread only. */
class ScaledImageCache
{
public:
    static constexpr size_t byteBudget = 96u * 1024u * 1024u;

    /** The resampled area without its fully transparent margins, placed at offset within the
        width x height copy; an opaque copy has no alpha channel, so it is copied, not blended. */
    struct Copy
    {
        juce::Image image;
        juce::Point<int> offset;
    };

    /** [message thread] The area of the image resampled to width x height (both > 0). */
    Copy get (const juce::Image& image, juce::Rectangle<int> area, int width, int height);

    /** [message thread] */
    void clear();

    size_t getNumEntries() const { return entries.size(); }
    size_t getBytesUsed() const { return bytesUsed; }

private:
    struct Key
    {
        const juce::ImagePixelData* pixels;
        int x, y, w, h, width, height;
        bool operator< (const Key& other) const
        {
            return std::tie (pixels, x, y, w, h, width, height)
                 < std::tie (other.pixels, other.x, other.y, other.w, other.h, other.width, other.height);
        }
    };

    struct Entry
    {
        juce::Image source;
        Copy copy;
        uint64_t lastUse = 0;
        size_t bytes = 0;
    };

    void evictOver (size_t budget);

    std::map<Key, Entry> entries;
    uint64_t useCounter = 0;
    size_t bytesUsed = 0;
};

/** Graphics::drawImage (image, dx, dy, dw, dh, sx, sy, sw, sh) with the same placement. Under a
    scaled context the area is drawn from a copy resampled once to its device size, blitted at
    the nearest device pixel; unscaled, it is exactly the framework's call. */
void drawImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> destination, juce::Rectangle<int> source);

/** The same for a floating-point destination and the whole image. */
void drawImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> destination);

/** Graphics::drawImage (image, destination, placement) through the cache. */
void drawImageWithin (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> destination,
                      juce::RectanglePlacement placement);

/** Drawable::drawAt (g, x, y, 1) / drawWithin (g, area, placement, 1); a plain image drawable
    goes through the cache. */
void drawDrawableAt (juce::Graphics& g, const juce::Drawable& drawable, float x, float y);
void drawDrawableWithin (juce::Graphics& g, const juce::Drawable& drawable, juce::Rectangle<float> area,
                         juce::RectanglePlacement placement);

} // namespace ombrixal::kitdrawing
