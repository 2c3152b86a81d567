// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/KitTestEvents.h"
#include "support/KitTestProcessor.h"
#include "ui/kit/Ombrixal_DoubleSliderComposite.h"
#include "ui/kit/Ombrixal_SliderComposite.h"

#include <gtest/gtest.h>

namespace
{
// Checks a composite of knob, label and number box, then a pair of such composites that take turns
// on screen. Layout comes from the label position, the offset and either an explicit size or the
// frame size of a film strip. Knob and number box stay in step through the bound parameter, or
// directly while syncing during a drag. Mouse and timer callbacks are called by hand, so no window
// or running timer is needed.
struct SliderCompositeTest : ::testing::Test
{
    test::KitTestProcessor processor;
    ombrixal::Ombrixal_SliderComposite composite { &processor.tree };
};

// The label rectangle also serves as the expected bounds of the number box, because the two take
// turns in the same place.
struct LayoutCase
{
    int position, offset, width, height;
    juce::Rectangle<int> knob, label;
};
class SliderCompositeLayout : public SliderCompositeTest, public ::testing::WithParamInterface<LayoutCase> {};
} // namespace

TEST_P (SliderCompositeLayout, PlacesKnobLabelAndBox)
{
    const auto [position, offset, width, height, knob, label] = GetParam();
    composite.setLabelPosition (position);
    composite.setLabelOffset (offset);
    composite.setSize (width, height);

    EXPECT_EQ (composite.getKnob().getBounds(), knob);
    EXPECT_EQ (composite.getLabel().getBounds(), label);
    EXPECT_EQ (composite.getNumberBox().getBounds(), label);
}

// Position 0 puts the 30 pixel label under the knob: 150 - 30 = 120. Position 1 puts it on top,
// and the offset moves only the label: it covers y 5 to 35 while the knob still starts at 30 and
// gets 175 - 30 = 145. Position 2 leaves the label empty, yet the knob height is still reduced by
// 30.
INSTANTIATE_TEST_SUITE_P (Positions, SliderCompositeLayout, ::testing::Values (
    LayoutCase { 0, 0, 120, 150, { 0, 0, 120, 120 }, { 0, 120, 120, 30 } },
    LayoutCase { 1, 5, 120, 175, { 0, 30, 120, 145 }, { 0, 5, 120, 30 } },
    LayoutCase { 2, 0, 120, 150, { 0, 0, 120, 120 }, { 0, 0, 0, 0 } }));

TEST_F (SliderCompositeTest, AFilmStripSizesTheCompositeToOneFrameAndTheLabel)
{
    // 12120 / 101 gives frames 120 pixels high, and the label adds 30 for a total height of 150.
    const juce::Image strip (juce::Image::ARGB, 120, 12120, true);
    for (auto [position, knob] : { std::pair { 0, juce::Rectangle<int> (0, 0, 120, 120) },
                                   std::pair { 1, juce::Rectangle<int> (0, 30, 120, 120) } })
    {
        // The position is set before the strip, because setFilmStrip lays out the parts for the
        // position in force.
        composite.setLabelPosition (position);
        composite.setFilmStrip (strip, 101, true, 0);
        EXPECT_EQ (composite.getBounds().getWidth(), 120);
        EXPECT_EQ (composite.getBounds().getHeight(), 150);
        EXPECT_EQ (composite.getKnob().getBounds(), knob);
        // Once a strip is set, the knob draws with its own look instead of an inherited one.
        EXPECT_EQ (&composite.getKnob().getLookAndFeel(), &composite.getKnob().getSliderLAF());
    }
}

TEST_F (SliderCompositeTest, AMarginHoldsUntilTheNextResize)
{
    const juce::Image strip (juce::Image::ARGB, 100, 1000, true);
    composite.setFilmStrip (strip, 10, true, 7);
    // The margin is added on both sides: 100 + 2 * 7 = 114.
    EXPECT_EQ (composite.getWidth(), 114);
    EXPECT_EQ (composite.getKnob().getBounds(), juce::Rectangle<int> (7, 0, 100, 100));

    // The width stays and the height grows by one, which is enough to trigger a new layout. The
    // knob then takes the full width without the margin, and 131 - 30 = 101 in height.
    composite.setSize (114, 131);
    EXPECT_EQ (composite.getKnob().getBounds(), juce::Rectangle<int> (0, 0, 114, 101));
}

TEST_F (SliderCompositeTest, AStripWithoutFramesKeepsTheSize)
{
    composite.setSize (80, 110);
    // With zero frames no frame size can be worked out, so the earlier bounds must remain.
    composite.setFilmStrip (juce::Image (juce::Image::ARGB, 100, 1000, true), 0, true, 0);
    EXPECT_EQ (composite.getBounds(), juce::Rectangle<int> (0, 0, 80, 110));
}

TEST_F (SliderCompositeTest, TheLabelTakesTheParameterNameUnlessATextWasSet)
{
    composite.attachToParameter ("SynthCutoff");
    EXPECT_EQ (composite.getLabel().getText(), "Cutoff");
    EXPECT_EQ (composite.getNumberBox().getText(), "22000 Hz");
    EXPECT_DOUBLE_EQ (composite.getKnob().getValue(), 22000.0);

    ombrixal::Ombrixal_SliderComposite custom { &processor.tree };
    // Set before attaching, so the parameter name "Cutoff" must not replace it.
    custom.setLabelText ("Filter");
    custom.attachToParameter ("SynthCutoff");
    EXPECT_EQ (custom.getLabel().getText(), "Filter");
}

TEST_F (SliderCompositeTest, KnobAndNumberBoxMoveEachOtherThroughTheParameter)
{
    composite.attachToParameter ("Effects1Amount");
    composite.getKnob().setValue (80.0, juce::sendNotificationSync);
    EXPECT_EQ (composite.getNumberBox().getText(), "80 %");

    auto& box = composite.getNumberBox();
    box.mouseDown (test::mouseAt (box, { 5, 100 }));
    // Moving down 96 pixels is half the range, so 80 falls to 30.
    box.mouseDrag (test::mouseAt (box, { 5, 196 }));
    EXPECT_NEAR (composite.getKnob().getValue(), 30.0, 1.0e-3);
}

TEST_F (SliderCompositeTest, HoverSwapsLabelAndNumberBox)
{
    composite.setSize (120, 150);
    EXPECT_TRUE (composite.getLabel().isVisible());
    EXPECT_FALSE (composite.getNumberBox().isVisible());

    // The event comes from the knob but is handed to the composite, as if it were listening to its
    // child.
    composite.mouseEnter (test::mouseAt (composite.getKnob(), { 10, 10 }));
    EXPECT_FALSE (composite.getLabel().isVisible());
    EXPECT_TRUE (composite.getNumberBox().isVisible());

    composite.mouseExit (test::mouseAt (composite.getKnob(), { 10, 10 }));
    EXPECT_TRUE (composite.getLabel().isVisible());
    EXPECT_FALSE (composite.getNumberBox().isVisible());
}

TEST_F (SliderCompositeTest, ItsTextColourReachesLabelAndNumberBox)
{
    composite.setColour (ombrixal::kitBackgroundColourId, juce::Colours::white);   // another colour: no change
    EXPECT_EQ (composite.getLabel().findColour (juce::Label::textColourId), ombrixal::kitTextColour());

    composite.setColour (ombrixal::kitTextColourId, juce::Colours::red);
    EXPECT_EQ (composite.getLabel().findColour (juce::Label::textColourId), juce::Colours::red);
    EXPECT_EQ (composite.getNumberBox().findColour (ombrixal::kitTextColourId), juce::Colours::red);
}

TEST_F (SliderCompositeTest, TheTooltipGoesToEveryPart)
{
    composite.setTooltip ("Filter cutoff");
    EXPECT_EQ (composite.getKnob().getTooltip(), "Filter cutoff");
    EXPECT_EQ (composite.getNumberBox().getTooltip(), "Filter cutoff");
    EXPECT_EQ (composite.getLabel().getTooltip(), "Filter cutoff");
}

TEST_F (SliderCompositeTest, SyncWhileDraggingShowsTheKnobValueOnTheTimer)
{
    composite.attachToParameter ("Effects1Amount");
    composite.setSyncWhileDragging (true);
    // Without a notification the parameter never hears of 40, so the number box can only get it
    // from the timer callback below.
    composite.getKnob().setValue (40.0, juce::dontSendNotification);
    composite.timerCallback();
    EXPECT_EQ (composite.getNumberBox().getText(), "40 %");

    // The opposite direction: a value reported by the number box moves the knob, in plain units.
    composite.numberBoxValueChanged (&composite.getNumberBox(), 55.0f);
    EXPECT_DOUBLE_EQ (composite.getKnob().getValue(), 55.0);
}

TEST (DoubleSliderComposite, ShiftedMovesShowTheAlternate)
{
    test::KitTestProcessor processor;
    ombrixal::Ombrixal_DoubleSliderComposite pair { &processor.tree };
    pair.attachToParameters ("Effects1Amount", "Effects1Rate");
    // One frame is 120 by 120, and with the 30 pixel label the pair becomes 150 high.
    pair.setFilmStrip (juce::Image (juce::Image::ARGB, 120, 12120, true), 101, true);

    EXPECT_EQ (pair.getBounds(), juce::Rectangle<int> (0, 0, 120, 150));
    EXPECT_EQ (pair.getPrimary().getLabel().getText(), "Amount");
    EXPECT_EQ (pair.getAlternate().getLabel().getText(), "Rate");

    // The pair shows one composite at a time: shift during a move brings up the alternate, and
    // leaving brings back the primary.
    pair.mouseMove (test::mouseAt (pair, { 5, 5 }, juce::ModifierKeys (juce::ModifierKeys::shiftModifier)));
    EXPECT_FALSE (pair.getPrimary().isVisible());
    EXPECT_TRUE (pair.getAlternate().isVisible());
    pair.mouseExit (test::mouseAt (pair, { 5, 5 }));
    EXPECT_TRUE (pair.getPrimary().isVisible());
    EXPECT_FALSE (pair.getAlternate().isVisible());
}
