// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/KitTestProcessor.h"
#include "ui/kit/Ombrixal_RangeComposite.h"

#include <gtest/gtest.h>

// Checks a two-thumb slider bound to two parameters and the composite that sets it above two
// number boxes. Thumb positions are normalised values, so parameters with different plain ranges
// share one scale. Changes are followed in both directions, from the host to a thumb and from a
// thumb to the host.
TEST (RangeSlider, ThumbsStandAtNormalisedValuesAndDraggingSendsBoth)
{
    test::KitTestProcessor processor;
    ombrixal::Ombrixal_RangeSlider slider { &processor.tree };
    slider.attachToParameters ("Effects1Rate", "SynthCutoff");
    EXPECT_DOUBLE_EQ (slider.getMinValue(), 0.5);
    EXPECT_DOUBLE_EQ (slider.getMaxValue(), 1.0);

    processor.setPlain ("SynthCutoff", 5000.0f);   // host change: only the right thumb moves
    EXPECT_NEAR (slider.getMaxValue(), processor.parameter ("SynthCutoff").getValue(), 1.0e-6);
    EXPECT_DOUBLE_EQ (slider.getMinValue(), 0.5);

    // Created after the host change above, so it counts only the two values sent by the thumb
    // move.
    test::HostRecorder host (processor);
    slider.setMinValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor.plain ("Effects1Rate"), 0.25f);
    EXPECT_EQ (host.values.size(), 2);   // the unchanged maximum is sent too
}

TEST (RangeComposite, A201PixelCompositeGivesTwo100PixelBoxes)
{
    test::KitTestProcessor processor;
    ombrixal::Ombrixal_RangeComposite composite { &processor.tree };
    composite.attachToParameters ("Effects1Rate", "ReverbDecay");
    // The odd width shows the rounding: 201 / 2 gives 100, so the boxes cover columns 0 to 199 and
    // the last one stays free. They are 30 high and sit at the bottom, at 80 - 30 = 50.
    composite.setSize (201, 80);

    EXPECT_EQ (composite.getSlider().getBounds(), juce::Rectangle<int> (0, 0, 201, 30));
    EXPECT_EQ (composite.getMinimumBox().getBounds(), juce::Rectangle<int> (0, 50, 100, 30));
    EXPECT_EQ (composite.getMaximumBox().getBounds(), juce::Rectangle<int> (100, 50, 100, 30));
    EXPECT_EQ (composite.getMinimumBox().getJustification(), juce::Justification::centredLeft);
    EXPECT_EQ (composite.getMaximumBox().getJustification(), juce::Justification::centredRight);
    EXPECT_EQ (composite.getMinimumBox().getText(), "50 %");
    EXPECT_EQ (composite.getMaximumBox().getText(), "100 %");
    EXPECT_TRUE (composite.getBounds().contains (composite.getLabel().getBounds()));
}
