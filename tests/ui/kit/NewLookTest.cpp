// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/KitTestEvents.h"
#include "ui/kit/newlook.h"

#include <gtest/gtest.h>

// Renders a look-and-feel into in-memory images and reads single pixels back, so no window is
// needed. Constructing the object also installs it as the default, which makes its lifetime part
// of the behaviour under test. The static dot geometry is checked first with plain numbers, and
// the knob test then looks for the dot where that geometry puts it. The slider and label tests
// pick coordinates just inside and just outside each expected shape.
TEST (NewLook, InstallsItselfAsTheDefaultAndLetsGoWhenDestroyed)
{
    {
        // The inner scope destroys the object before the last expectation, which needs the
        // destructor to have run.
        ombrixal::newlook look;
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &look);
    }
    EXPECT_EQ (dynamic_cast<ombrixal::newlook*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST (NewLook, ThePointerDotSweeps270DegreesThroughTheTop)
{
    // The dot is 10 wide, so centring its box in 100 gives a corner at (100 - 10) / 2 = 45. At the
    // midpoint it lies 34 above that, at y 11.
    const float w = 100.0f, h = 45.0f;
    const auto top = ombrixal::newlook::pointerDotCorner (w, 0.5f);
    EXPECT_NEAR (top.x, h, 1.0e-4f);
    EXPECT_NEAR (top.y, h - 34.0f, 1.0e-4f);

    const auto start = ombrixal::newlook::pointerDotCorner (w, 0.0f);
    const auto end = ombrixal::newlook::pointerDotCorner (w, 1.0f);
    EXPECT_LT (start.x, h);
    EXPECT_GT (start.y, h);
    EXPECT_NEAR (start.x - h, -(end.x - h), 1.0e-3f);   // mirror images
    EXPECT_NEAR (start.y, end.y, 1.0e-3f);
}

TEST (NewLook, AKnobIsDrawnFromTheTopLeftWithAnOrangeDotOnTop)
{
    ombrixal::newlook look;
    juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    juce::Image image (juce::Image::ARGB, 100, 140, true);
    {
        juce::Graphics g (image);
        // The origin of 30, 30 must not move the drawing: the dot is still expected at 45, 11.
        look.drawRotarySlider (g, 30, 30, 100, 140, 0.5f, 0.0f, 1.0f, slider);
    }
    // Dot box (45, 11, 10, 10): orange near its top-left quarter.
    const auto dot = image.getPixelAt (48, 14);
    EXPECT_GT (dot.getRed(), 200);
    EXPECT_GT (dot.getGreen(), 100);
    EXPECT_LT (dot.getBlue(), 150);
    EXPECT_EQ (image.getPixelAt (50, 120).getAlpha(), 0);            // nothing below the square
    EXPECT_GT (image.getPixelAt (50, 50).getAlpha(), 0);             // body
}

TEST (NewLook, AVerticalSliderHasAThinTrackAndARedLinedThumb)
{
    ombrixal::newlook look;
    juce::Slider slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    juce::Image image (juce::Image::ARGB, 40, 200, true);
    {
        juce::Graphics g (image);
        look.drawLinearSlider (g, 0, 0, 40, 200, 100.0f, 0.0f, 200.0f, juce::Slider::LinearVertical, slider);
    }
    EXPECT_EQ (image.getPixelAt (20, 20), juce::Colour (0xFF000000u));      // track, 3 wide
    EXPECT_EQ (image.getPixelAt (17, 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (20, 100).getRed(), 255);                 // red line at sliderPos
    // The thumb is centred on both axes: (40 - 24) / 2 = 8 and 100 - 16 / 2 = 92, so x 7 is just
    // outside.
    EXPECT_GT (image.getPixelAt (9, 95).getAlpha(), 200);                 // thumb (8, 92, 24, 16)
    EXPECT_EQ (image.getPixelAt (7, 95).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (20, 90).getAlpha() > 0, true);           // track above the thumb
}

TEST (NewLook, LabelsAreBareTextAndNothingWhileEdited)
{
    ombrixal::newlook look;
    juce::Label label ({}, "Text");
    label.setSize (80, 20);
    label.setColour (juce::Label::textColourId, juce::Colours::black);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::blue);
    label.setColour (juce::Label::outlineColourId, juce::Colours::blue);

    // Black text has no blue, so one blue channel check catches either of the two blue colours.
    const auto maxAlpha = [&] {
        juce::Image image (juce::Image::ARGB, 80, 20, true);
        juce::Graphics g (image);
        look.drawLabel (g, label);
        int alpha = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 80; ++x)
            {
                EXPECT_EQ (image.getPixelAt (x, y).getBlue(), 0);           // no background or outline
                alpha = juce::jmax (alpha, (int) image.getPixelAt (x, y).getAlpha());
            }
        return alpha;
    };

    EXPECT_EQ (maxAlpha(), 255);
    label.setEnabled (false);
    EXPECT_NEAR (maxAlpha(), 128, 2);
}
