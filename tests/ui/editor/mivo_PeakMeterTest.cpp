// SPDX-License-Identifier: GPL-3.0-or-later
// The level meter: the display curve, and how much of the fill bitmap a level reveals.
#include "ui/editor/mivo_ExponentialCurve.h"
#include "ui/editor/mivo_PeakMeter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace
{
const juce::Colour backgroundColour (0xff203040);

// A meter as the panel builds it: 226 x 12 with a background of its own size. The fill is
// twice the meter's height and codes its column in green (it is revealed at its own width
// and fitted only to the height).
struct PanelMeter
{
    mivo::mivo_PeakMeter meter;

    explicit PanelMeter (bool withImages = true)
    {
        meter.setBounds (1334, 22, 226, 12);
        if (! withImages)
            return;

        juce::Image background (juce::Image::ARGB, 226, 12, false);
        background.clear (background.getBounds(), backgroundColour);
        juce::Image fill (juce::Image::ARGB, 226, 24, false);
        for (int y = 0; y < fill.getHeight(); ++y)
            for (int x = 0; x < fill.getWidth(); ++x)
                fill.setPixelAt (x, y, juce::Colour ((juce::uint8) 250, (juce::uint8) x, (juce::uint8) 10));
        meter.setImages (background, fill);
    }

    juce::Image render()
    {
        juce::Image out (juce::Image::ARGB, meter.getWidth(), meter.getHeight(), true);
        juce::Graphics g (out);
        meter.paintEntireComponent (g, false);
        return out;
    }

    // Lit columns from the left; checks that every lit pixel is the fill's own column and
    // that everything right of it is background.
    int litWidth (float level)
    {
        meter.setLevel (level);
        const auto out = render();
        int lit = 0;
        while (lit < out.getWidth() && out.getPixelAt (lit, 6).getRed() >= 240)
            ++lit;

        for (int y = 0; y < out.getHeight(); ++y)
            for (int x = 0; x < out.getWidth(); ++x)
            {
                const auto expected = x < lit ? juce::Colour ((juce::uint8) 250, (juce::uint8) x, (juce::uint8) 10)
                                              : backgroundColour;
                const auto got = out.getPixelAt (x, y);
                // The resampler blends the image's last row and column a little with what lies beyond.
                const auto near = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= 3; };
                if (! (near (got.getRed(), expected.getRed()) && near (got.getGreen(), expected.getGreen())
                       && near (got.getBlue(), expected.getBlue()) && got.getAlpha() == 255))
                {
                    ADD_FAILURE() << "level " << level << ": unexpected pixel at (" << x << ", " << y << "): " << out.getPixelAt (x, y).toString();
                    return -1;
                }
            }
        return lit;
    }
};
} // namespace

TEST (PeakMeter, DisplayCurveExpandsLowLevels)
{
    struct Case { float level, displayLevel; int pixelsOf226; };
    const Case cases[] = { { 0.0f, 0.0f, 0 },      { 0.1f, 0.336f, 75 },  { 0.25f, 0.644f, 145 },
                           { 0.5f, 0.881f, 199 },  { 0.75f, 0.968f, 218 }, { 1.0f, 1.0f, 225 } };

    for (const auto& c : cases)
    {
        const auto v = mivo::exponentialCurve (c.level, 0.0f, 1.0f, -4.0f);
        EXPECT_NEAR (v, c.displayLevel, 0.0005f) << c.level;
        EXPECT_EQ ((int) (226.0f * v), c.pixelsOf226) << c.level;
    }

    // Single precision leaves full scale just below 1: the last column stays dark.
    EXPECT_LT (mivo::exponentialCurve (1.0f, 0.0f, 1.0f, -4.0f), 1.0f);
    EXPECT_GT (mivo::exponentialCurve (1.5f, 0.0f, 1.0f, -4.0f), 1.0f);
    EXPECT_NEAR (mivo::exponentialCurve (0.5f, 10.0f, 20.0f, -4.0f), 18.81f, 0.01f);
}

TEST (PeakMeter, LevelRevealsTheFillAtItsOwnWidth)
{
    struct Case { float level; int lit; };
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    const Case cases[] = { { 0.1f, 75 }, { 0.25f, 145 }, { 0.5f, 199 }, { 0.75f, 218 }, { 1.0f, 225 },
                           { 0.0f, 0 },  { 1.5f, 226 },  { 100.0f, 226 }, { inf, 226 },
                           { -0.5f, 0 }, { -inf, 0 },    { nan, 0 },      { 1.0e-9f, 0 } };
    PanelMeter m;

    for (const auto& c : cases)
        EXPECT_EQ (m.litWidth (c.level), c.lit) << "level " << c.level;

    // A bad level after a good one clears the bar rather than keeping or breaking it.
    EXPECT_EQ (m.litWidth (0.5f), 199);
    EXPECT_EQ (m.litWidth (nan), 0);
}

TEST (PeakMeter, DrawsNothingBeforeItsImagesAndIsOpaqueAfter)
{
    PanelMeter m (false);
    m.meter.setLevel (0.8f);
    EXPECT_FALSE (m.meter.isOpaque());

    const auto out = m.render();
    for (int y = 0; y < out.getHeight(); ++y)
        for (int x = 0; x < out.getWidth(); ++x)
            ASSERT_EQ (out.getPixelAt (x, y).getAlpha(), 0);

    PanelMeter withImages;
    EXPECT_TRUE (withImages.meter.isOpaque());
}

TEST (PeakMeter, BackgroundIsScaledToTheMeter)
{
    PanelMeter m (false);
    juce::Image background (juce::Image::ARGB, 20, 3, false);
    background.clear ({ 0, 0, 10, 3 }, juce::Colours::red);
    background.clear ({ 10, 0, 10, 3 }, juce::Colours::blue);
    m.meter.setImages (background, background);
    m.meter.setLevel (0.0f);

    const auto out = m.render();
    for (int y : { 3, 6, 9 })
    {
        EXPECT_EQ (out.getPixelAt (20, y), juce::Colours::red);
        EXPECT_EQ (out.getPixelAt (100, y), juce::Colours::red);
        EXPECT_EQ (out.getPixelAt (126, y), juce::Colours::blue);
        EXPECT_EQ (out.getPixelAt (210, y), juce::Colours::blue);
    }
}
