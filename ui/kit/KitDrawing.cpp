// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/KitDrawing.h"

namespace ombrixal::kitdrawing
{

// Paints the kit's rotary arcs and combo boxes, turns SVG documents and bitmaps into drawables,
// and draws bitmaps through a shared cache of resampled copies. The image and drawable functions
// try drawScaledCopy first, which gets a device-size copy from ScaledImageCache and blits it. When
// it returns false they fall back to the framework's own call; true means the drawing is settled,
// even if there was nothing to paint. Cached copies are built on the first draw at a given size
// and reused until they are evicted or the cache goes away.
void drawSlimRotaryArc (juce::Graphics& g, int x, int y, int width, int height, float proportion,
                        float startAngle, float endAngle, juce::Slider& slider)
{
    const auto w = juce::jmax (0.0f, (float) width - 4.0f);
    const auto h = juce::jmax (0.0f, (float) height - 4.0f);
    const auto left = (float) x + 2.0f;
    const auto top = (float) y + 2.0f;
    const auto cx = left + w / 2.0f;
    const auto cy = top + h / 2.0f;

    const auto radius = juce::jmin (w, h) / 2.0f;
    const auto lineW = juce::jmin (radius / 2.0f, 4.0f);
    // A stroke is centred on its path, so the path is pulled in by half the line width to keep the
    // outer edge inside the inset. For 40 x 40: w = h = 36, radius 18, lineW 4, arcRadius 16.
    const auto arcRadius = radius - lineW / 2.0f;
    const auto angle = startAngle + proportion * (endAngle - startAngle);
    const juce::PathStrokeType stroke (lineW, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path background;
    background.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, startAngle, endAngle, true);
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.strokePath (background, stroke);

    // A disabled slider keeps its track and thumb but shows no value arc.
    if (slider.isEnabled())
    {
        juce::Path value;
        value.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, startAngle, angle, true);
        g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
        g.strokePath (value, stroke);
    }

    // JUCE measures arc angles clockwise from twelve o'clock, cos and sin from three o'clock,
    // hence the quarter turn. Angle 0 puts the thumb at (cx, cy - arcRadius).
    const auto thumbCentre = juce::Point<float> (cx + arcRadius * std::cos (angle - juce::MathConstants<float>::halfPi),
                                                 cy + arcRadius * std::sin (angle - juce::MathConstants<float>::halfPi));
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    // The thumb's radius equals the line width, so it reaches past the arc: at 40 x 40 it extends
    // to 16 + 4 = 20 from the centre, exactly the edge of the area.
    g.fillEllipse (juce::Rectangle<float> (lineW * 2.0f, lineW * 2.0f).withCentre (thumbCentre));
}

int comboTriangleTop (int height)
{
    // The cast drops the half pixel: height 30 gives 12.5, so the triangle runs from y = 12 to 17.
    return (int) ((float) (height - 5) * 0.5f);
}

void drawOutlinedComboBox (juce::Graphics& g, int width, int height, juce::ComboBox& box)
{
    g.setColour (kitTextColour());
    // The half-pixel inset, with one pixel less in each dimension, keeps the whole outline inside
    // the box; the clamps keep a zero-sized box from giving negative sizes.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (0, width - 1), (float) juce::jmax (0, height - 1), 6.0f, 0.5f);

    const auto a = (float) comboTriangleTop (height);
    const auto w = (float) width;
    juce::Path triangle;
    triangle.addTriangle (w - 16.0f, a, w - 12.0f, a + 5.0f, w - 8.0f, a);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.fillPath (triangle);
}

void positionComboText (juce::ComboBox::LookAndFeelMethods& laf, juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (5, 0, box.getWidth() - 15, box.getHeight());
    label.setJustificationType (juce::Justification::centredLeft);
    label.setColour (juce::Label::textColourId, box.findColour (juce::ComboBox::textColourId));
    label.setFont (laf.getComboBoxFont (box));
}

std::unique_ptr<juce::Drawable> drawableFromSvg (const juce::XmlElement& svg)
{
    return juce::Drawable::createFromSVG (svg);
}

std::unique_ptr<juce::Drawable> drawableFromImage (const juce::Image& image)
{
    if (! image.isValid())
        return nullptr;

    // The local wrapper is only a template: createCopy returns the heap object the caller owns.
    // juce::Image is reference counted, so the pixels are shared, not duplicated.
    juce::DrawableImage wrapper;
    wrapper.setImage (image);
    return wrapper.createCopy();
}

} // namespace ombrixal::kitdrawing

namespace ombrixal::kitdrawing
{

namespace
{
bool isOpaque (const juce::Image& image)
{
    if (! image.hasAlphaChannel())
        return true;

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            if (data.getPixelColour (x, y).getAlpha() != 255)
                return false;

    return true;
}

// The smallest rectangle holding every pixel that is not fully transparent; empty when none is.
juce::Rectangle<int> findVisibleArea (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    // The bounds start inverted, so the first visible pixel sets all four and right stays below
    // left when there is none.
    int left = data.width, right = -1, top = data.height, bottom = -1;

    for (int y = 0; y < data.height; ++y)
    {
        for (int x = 0; x < data.width; ++x)
        {
            if (data.getPixelColour (x, y).getAlpha() != 0)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
        }
    }

    if (right < left)
        return {};

    // Right and bottom are exclusive in a juce::Rectangle, hence the + 1: a single visible pixel
    // at (3, 4) gives a 1 x 1 area there.
    return juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}
} // namespace

ScaledImageCache::Copy ScaledImageCache::get (const juce::Image& image, juce::Rectangle<int> area, int width, int height)
{
    // The key holds the address of the pixel data, not its content. An image painted into after it
    // was cached keeps showing the old copy until the entry is evicted or clear() is called.
    const Key key { image.getPixelData(), area.getX(), area.getY(), area.getWidth(), area.getHeight(), width, height };
    auto found = entries.find (key);

    if (found == entries.end())
    {
        Entry entry;
        entry.source = image;

        // Opacity is judged on this area alone, so an opaque part of an image with an alpha
        // channel still gets the unblended path.
        const auto part = image.getClippedImage (area);

        if (isOpaque (part))
        {
            // Without an alpha channel the copy is written over, not blended; its edges, which
            // the resampling leaves partly covered, come out over black as they did over the
            // window's black background.
            entry.copy = { part.convertedToFormat (juce::Image::RGB)
                               .rescaled (width, height, juce::Graphics::mediumResamplingQuality), {} };
        }
        else
        {
            // Fully transparent margins would only be blended as nothing: drop them.
            auto scaled = part.rescaled (width, height, juce::Graphics::mediumResamplingQuality);
            const auto visible = findVisibleArea (scaled);

            // A wholly transparent result is stored as a null image, so later calls find it
            // without resampling or scanning again. A trimmed result is copied so that it does not
            // keep the full-size buffer alive.
            if (visible.isEmpty())
                scaled = {};
            else if (visible != scaled.getBounds())
                scaled = scaled.getClippedImage (visible).createCopy();

            entry.copy = { scaled, visible.getPosition() };
        }

        const auto& scaled = entry.copy.image;
        const auto format = scaled.getFormat();
        // Only the copy's pixels are counted, not the source the entry holds: 100 x 50 is 20000
        // bytes as ARGB and 15000 as RGB. A null copy counts as 0.
        entry.bytes = (size_t) scaled.getWidth() * (size_t) scaled.getHeight()
                    * (format == juce::Image::ARGB ? 4u : (format == juce::Image::RGB ? 3u : 1u));

        // Room is made before the insertion, so the new entry cannot evict itself. The comparison
        // keeps the unsigned subtraction from wrapping; a copy larger than the whole budget
        // empties the cache and is stored all the same.
        evictOver (byteBudget > entry.bytes ? byteBudget - entry.bytes : 0);
        bytesUsed += entry.bytes;
        found = entries.emplace (key, std::move (entry)).first;
    }

    // Hits and new entries are both stamped, which gives evictOver a strict order of use.
    found->second.lastUse = ++useCounter;
    return found->second.copy;
}

void ScaledImageCache::clear()
{
    entries.clear();
    bytesUsed = 0;
}

// Each pass searches all entries for the smallest lastUse and drops that one: of stamps 5, 2 and
// 9, the entry with 2 goes first. It stops once bytesUsed is within the budget given, so bytesUsed
// must stay the exact sum of the entries' bytes.
void ScaledImageCache::evictOver (size_t budget)
{
    while (bytesUsed > budget && ! entries.empty())
    {
        auto oldest = entries.begin();

        for (auto i = entries.begin(); i != entries.end(); ++i)
            if (i->second.lastUse < oldest->second.lastUse)
                oldest = i;

        bytesUsed -= oldest->second.bytes;
        entries.erase (oldest);
    }
}

namespace
{
bool isUnscaled (float scale) noexcept
{
    return std::abs (scale - 1.0f) < 1.0e-4f;
}

// The area drawn stretched into the destination from a copy at its device size. The copy is
// placed by scaling back, which leaves the context with a pure translation: the renderer then
// blits it, and low quality only rounds that translation to a whole device pixel.
bool drawScaledCopy (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> destination,
                     juce::Rectangle<int> source)
{
    auto& context = g.getInternalContext();
    const auto scale = context.getPhysicalPixelScaleFactor();

    // Written as a negated comparison, the scale test also turns away NaN. A source reaching
    // outside the image is left to the framework's call.
    if (isUnscaled (scale) || ! (scale > 0.0f) || ! image.isValid() || source.isEmpty()
        || ! image.getBounds().contains (source))
        return false;

    const auto width = juce::roundToInt (destination.getWidth() * scale);
    const auto height = juce::roundToInt (destination.getHeight() * scale);

    if (width <= 0 || height <= 0)
        return false;

    // Nothing would show through the clip, so no copy is made and no other entry is pushed out for
    // it.
    if (! context.clipRegionIntersects (destination.getSmallestIntegerContainer()))
        return true;

    // This pointer lasts for one draw. If nothing else holds one, the cache is created and
    // destroyed here and nothing carries over to the next repaint.
    juce::SharedResourcePointer<ScaledImageCache> cache;
    const auto copy = cache->get (image, source, width, height);

    if (! copy.image.isValid())
        return true;

    const juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // The offset is in device pixels, so it is applied before scaling back, the destination after.
    // With scale 2, offset (4, 6) and destination (10, 20), the copy's corner lands at (12, 23),
    // which is device pixel (24, 46).
    g.drawImageTransformed (copy.image, juce::AffineTransform::translation ((float) copy.offset.x, (float) copy.offset.y)
                                            .scaled (1.0f / scale)
                                            .translated (destination.getX(), destination.getY()));
    return true;
}

// Accepts only a drawable that paints nothing but its bitmap at the bitmap's own size. An opacity,
// overlay, transform, other bounds or child would be lost in a plain blit, so those drawables get
// null and draw themselves.
const juce::DrawableImage* asPlainImage (const juce::Drawable& drawable)
{
    const auto* image = dynamic_cast<const juce::DrawableImage*> (&drawable);

    if (image == nullptr || ! image->getImage().isValid() || image->getOpacity() != 1.0f
        || ! image->getOverlayColour().isTransparent() || ! image->getTransform().isIdentity()
        || image->getAlpha() != 1.0f || image->getBounds() != image->getImage().getBounds()
        || image->getNumChildComponents() != 0)
        return nullptr;

    return image;
}
} // namespace

void drawImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> destination, juce::Rectangle<int> source)
{
    if (! drawScaledCopy (g, image, destination.toFloat(), source))
        g.drawImage (image, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                     source.getX(), source.getY(), source.getWidth(), source.getHeight());
}

void drawImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> destination)
{
    if (! drawScaledCopy (g, image, destination, image.getBounds()))
        g.drawImage (image, destination, juce::RectanglePlacement::stretchToFit);
}

void drawImageWithin (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> destination,
                      juce::RectanglePlacement placement)
{
    if (image.isValid())
    {
        const auto t = placement.getTransformToFit (image.getBounds().toFloat(), destination);

        // Zero off-diagonal terms rule out rotation and shear, positive scales rule out flips, so
        // the placement is a plain rectangle. A 100 x 50 image centred in a 200 x 200 area at the
        // origin gets scale 2 and the rectangle (0, 50, 200, 100).
        if (t.mat01 == 0.0f && t.mat10 == 0.0f && t.mat00 > 0.0f && t.mat11 > 0.0f
            && drawScaledCopy (g, image,
                               { t.mat02, t.mat12, (float) image.getWidth() * t.mat00, (float) image.getHeight() * t.mat11 },
                               image.getBounds()))
            return;
    }

    g.drawImage (image, destination, placement);
}

void drawDrawableAt (juce::Graphics& g, const juce::Drawable& drawable, float x, float y)
{
    if (const auto* plain = asPlainImage (drawable))
    {
        const juce::Graphics::ScopedSaveState state (g);
        // Opacity left over from earlier drawing would fade the bitmap; the fallback draws at
        // opacity 1 as well. The saved state is restored before that fallback runs.
        g.setOpacity (1.0f);
        const auto& image = plain->getImage();

        if (drawScaledCopy (g, image, { x, y, (float) image.getWidth(), (float) image.getHeight() }, image.getBounds()))
            return;
    }

    drawable.drawAt (g, x, y, 1.0f);
}

void drawDrawableWithin (juce::Graphics& g, const juce::Drawable& drawable, juce::Rectangle<float> area,
                         juce::RectanglePlacement placement)
{
    if (const auto* plain = asPlainImage (drawable))
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.setOpacity (1.0f);
        const auto& image = plain->getImage();
        const auto t = placement.getTransformToFit (image.getBounds().toFloat(), area);

        // The same test as in drawImageWithin: only an upright, unflipped placement can be drawn
        // from the cached copy.
        if (t.mat01 == 0.0f && t.mat10 == 0.0f && t.mat00 > 0.0f && t.mat11 > 0.0f
            && drawScaledCopy (g, image,
                               { t.mat02, t.mat12, (float) image.getWidth() * t.mat00, (float) image.getHeight() * t.mat11 },
                               image.getBounds()))
            return;
    }

    drawable.drawWithin (g, area, placement, 1.0f);
}

} // namespace ombrixal::kitdrawing
