// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/KitDrawing.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
using ombrixal::kitdrawing::ScaledImageCache;

// A frame strip with hard edges, a soft gradient and transparent margins: what resampling shows.
juce::Image makeStrip()
{
    // Two frames of 24 by 24 stacked vertically, on an image that starts fully transparent.
    juce::Image strip (juce::Image::ARGB, 24, 48, true);
    juce::Graphics g (strip);

    for (int frame = 0; frame < 2; ++frame)
    {
        // The gradient moves down 24 pixels with each frame, from y 4 to y 28 at its start, so
        // both frames get the same shading. The half-transparent end colour makes alpha part of
        // what is resampled.
        g.setGradientFill (juce::ColourGradient (juce::Colours::orange, 4.0f, 4.0f + 24.0f * (float) frame,
                                                 juce::Colours::navy.withAlpha (0.5f), 20.0f, 20.0f + 24.0f * (float) frame, false));
        g.fillEllipse (3.0f, 3.0f + 24.0f * (float) frame, 18.0f, 18.0f);
    }

    return strip;
}

juce::Image render (float scale, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image out (juce::Image::ARGB, juce::roundToInt (40.0f * scale), juce::roundToInt (40.0f * scale), true);
    juce::Graphics g (out);
    g.fillAll (juce::Colours::white);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setOrigin (5, 7);
    draw (g);
    return out;
}

// Compares colour channels only, since both images were drawn on opaque white. It walks the size
// of the first image, so the two must match in size.
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (const auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue() })
                largest = juce::jmax (largest, std::abs (d));
        }

    return largest;
}

TEST (ScaledImageDrawing, MatchesTheFrameworkAtWholeScalesAndReusesItsCopies)
{
    const auto strip = makeStrip();
    // Holding this pointer keeps the shared cache alive between draws, so its entries can be
    // counted. Clearing it removes copies that earlier tests in the same process may have left.
    juce::SharedResourcePointer<ScaledImageCache> cache;
    cache->clear();

    // Both lambdas draw the second frame, so a wrong source offset would show as a difference.
    const auto direct = [&] (juce::Graphics& g) { g.drawImage (strip, 0, 0, 24, 24, 0, 24, 24, 24); };
    const auto cached = [&] (juce::Graphics& g) { ombrixal::kitdrawing::drawImage (g, strip, { 0, 0, 24, 24 }, { 0, 24, 24, 24 }); };

    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        EXPECT_LE (largestDifference (render (scale, direct), render (scale, cached)), 2);
    }

    // Unscaled drawing never copies; the scaled frame was copied once and is found again.
    EXPECT_EQ (cache->getNumEntries(), 1u);
    render (2.0f, cached);
    EXPECT_EQ (cache->getNumEntries(), 1u);
}

TEST (ScaledImageDrawing, OtherScalesStayWithinAPixelOfTheFramework)
{
    const auto strip = makeStrip();

    for (const float scale : { 0.5f, 0.7f, 1.4f })
    {
        SCOPED_TRACE (scale);
        const auto direct = render (scale, [&] (juce::Graphics& g) { g.drawImage (strip, 0, 0, 24, 24, 0, 0, 24, 24); });
        const auto cached = render (scale, [&] (juce::Graphics& g) { ombrixal::kitdrawing::drawImage (g, strip, { 0, 0, 24, 24 }, { 0, 0, 24, 24 }); });

        // The copy may sit up to half a device pixel from the framework's drawing, and its size
        // is rounded to whole device pixels: the same ink, centred within three quarters of a pixel.
        const auto ink = [] (const juce::Image& image)
        {
            // Sums how far each pixel is from white and weights its position by that amount,
            // giving total ink and its centre. White counts as 0, while full orange (255, 165, 0)
            // counts as 765 - 420 = 345, so the empty background does not pull the centre.
            double total = 0.0, sx = 0.0, sy = 0.0;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                {
                    const auto p = image.getPixelAt (x, y);
                    const auto amount = 3.0 * 255.0 - (double) p.getRed() - (double) p.getGreen() - (double) p.getBlue();
                    total += amount;
                    sx += amount * x;
                    sy += amount * y;
                }
            return std::array<double, 3> { total, sx / total, sy / total };
        };

        const auto a = ink (direct), b = ink (cached);
        // The ratio allows 8 percent more or less ink, which leaves room for the rounded size of
        // the copy.
        EXPECT_NEAR (b[0] / a[0], 1.0, 0.08);
        EXPECT_NEAR (a[1], b[1], 0.75);
        EXPECT_NEAR (a[2], b[2], 0.75);
    }
}

TEST (ScaledImageDrawing, ImageDrawablesAndFittedImagesGoThroughTheCopies)
{
    const auto strip = makeStrip();
    const auto drawable = ombrixal::kitdrawing::drawableFromImage (strip);
    ASSERT_NE (drawable, nullptr);

    juce::SharedResourcePointer<ScaledImageCache> cache;
    cache->clear();

    const auto viaDrawable = render (2.0f, [&] (juce::Graphics& g) { ombrixal::kitdrawing::drawDrawableAt (g, *drawable, 2.0f, 1.0f); });
    const auto direct = render (2.0f, [&] (juce::Graphics& g) { drawable->drawAt (g, 2.0f, 1.0f, 1.0f); });
    EXPECT_LE (largestDifference (viaDrawable, direct), 2);

    const juce::Rectangle<float> area (0.0f, 0.0f, 30.0f, 30.0f);
    // Fitting the 24 by 48 strip into 30 by 30 keeps its proportions and gives 15 by 30 units.
    const auto fitted = render (2.0f, [&] (juce::Graphics& g) { ombrixal::kitdrawing::drawImageWithin (g, strip, area, juce::RectanglePlacement::centred); });
    const auto fittedDirect = render (2.0f, [&] (juce::Graphics& g) { g.drawImage (strip, area, juce::RectanglePlacement::centred); });
    EXPECT_LE (largestDifference (fitted, fittedDirect), 2);

    // At scale 2 the drawable covers 48 by 96 pixels and the fitted image 30 by 60, so the two
    // cannot share a copy.
    EXPECT_EQ (cache->getNumEntries(), 2u);
}

TEST (ScaledImageDrawing, TheBudgetEvictsTheLeastRecentlyUsedCopies)
{
    // A local cache instead of the shared one, so the counts start from nothing.
    ScaledImageCache cache;
    juce::Image big (juce::Image::ARGB, 64, 64, true);
    // The format has an alpha channel but no pixel is transparent. The copy is still expected
    // without alpha, so opacity has to be judged from the pixels and not from the format.
    big.clear (big.getBounds(), juce::Colours::red);

    // Each copy is 2048 x 2048 x 4 bytes = 16 MB: the budget holds six of them.
    const int perCopy = 2048;
    // The height grows by one each time, so every request needs a copy of its own instead of
    // finding an earlier one.
    for (int i = 0; i < 10; ++i)
        cache.get (big, big.getBounds(), perCopy, perCopy + i);

    EXPECT_LE (cache.getBytesUsed(), ScaledImageCache::byteBudget);
    EXPECT_LT (cache.getNumEntries(), 10u);
    EXPECT_GE (cache.getNumEntries(), 1u);

    // An opaque source becomes an opaque copy; a fully transparent one draws nothing.
    EXPECT_FALSE (cache.get (big, big.getBounds(), 8, 8).image.hasAlphaChannel());
    juce::Image clear (juce::Image::ARGB, 8, 8, true);
    EXPECT_FALSE (cache.get (clear, clear.getBounds(), 16, 16).image.isValid());
}
} // namespace
