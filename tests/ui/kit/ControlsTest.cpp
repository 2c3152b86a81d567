// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/KitTestProcessor.h"
#include "ui/kit/Ombrixal_ComboBox.h"
#include "ui/kit/Ombrixal_Slider.h"
#include "ui/kit/Ombrixal_TextButton.h"
#include "ui/kit/Ombrixal_ToggleButton.h"

#include <gtest/gtest.h>

namespace
{
struct ControlsTest : ::testing::Test
{
    test::KitTestProcessor processor;
};
} // namespace

TEST_F (ControlsTest, ARotarySliderSpans1Point88PiCentredOnTheBottom)
{
    ombrixal::Ombrixal_Slider slider (&processor.tree, true);
    const auto rotary = slider.getRotaryParameters();

    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_NEAR (rotary.startAngleRadians, 3.33008838f, 1.0e-6f);
    EXPECT_NEAR (rotary.endAngleRadians, 9.23628235f, 1.0e-5f);
    EXPECT_TRUE (rotary.stopAtEnd);
    EXPECT_NEAR ((rotary.startAngleRadians + rotary.endAngleRadians) / 2.0f, 2.0f * juce::MathConstants<float>::pi, 1.0e-5f);
    EXPECT_EQ (slider.findColour (juce::Slider::rotarySliderFillColourId), ombrixal::kitSliderFillColour());
    EXPECT_EQ (slider.findColour (juce::Slider::rotarySliderOutlineColourId), ombrixal::kitHighlightColour());
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
}

TEST_F (ControlsTest, ALinearSliderKeepsTheDefaultStyleWithLinearColours)
{
    ombrixal::Ombrixal_Slider slider (&processor.tree, false);
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (slider.findColour (juce::Slider::backgroundColourId), ombrixal::kitHighlightColour());
    EXPECT_EQ (slider.findColour (juce::Slider::trackColourId), ombrixal::kitSliderFillColour());
    EXPECT_EQ (slider.findColour (juce::Slider::thumbColourId), ombrixal::kitTransparent());
}

TEST_F (ControlsTest, ASliderFollowsItsParameterBothWaysAndKeepsItOnAnUnknownIdentifier)
{
    ombrixal::Ombrixal_Slider slider (&processor.tree, true);
    slider.attachToParameter ("SynthCutoff");
    EXPECT_DOUBLE_EQ (slider.getValue(), 22000.0);

    processor.parameter ("SynthCutoff").setValueNotifyingHost (0.5f);
    EXPECT_NEAR (slider.getValue(), 706.875, 1.0e-3);

    slider.attachToParameter ("NoSuchParameter");
    slider.setValue (1000.0, juce::sendNotificationSync);
    EXPECT_NEAR (processor.plain ("SynthCutoff"), 1000.0f, 0.5f);
}

TEST_F (ControlsTest, RebindingASliderLeavesTheOldParameterAlone)
{
    ombrixal::Ombrixal_Slider slider (&processor.tree, false);
    slider.attachToParameter ("Effects1Amount");
    processor.setPlain ("Effects1Amount", 60.0f);

    slider.attachToParameter ("ReverbDecay");
    EXPECT_FLOAT_EQ (processor.plain ("Effects1Amount"), 60.0f);
    EXPECT_DOUBLE_EQ (slider.getValue(), 1.0);
}

TEST_F (ControlsTest, AFilmStripWithoutFramesKeepsTheSliderSize)
{
    ombrixal::Ombrixal_Slider slider (&processor.tree, true);
    slider.setSize (40, 40);
    const juce::Image strip (juce::Image::ARGB, 50, 500, true);

    slider.setFilmStrip (strip, 0, true);
    EXPECT_EQ (slider.getBounds(), juce::Rectangle<int> (0, 0, 40, 40));
    EXPECT_EQ (&slider.getLookAndFeel(), &slider.getSliderLAF());

    slider.setFilmStrip (strip, 10, true);
    EXPECT_EQ (slider.getBounds(), juce::Rectangle<int> (0, 0, 50, 50));
}

TEST_F (ControlsTest, AComboBoxListsTheSixReverbModesAndWritesThePickedIndex)
{
    ombrixal::Ombrixal_ComboBox box (&processor.tree);
    box.attachToParameter ("ReverbMode");

    ASSERT_EQ (box.getNumItems(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (box.getItemId (i), i + 1);
    EXPECT_EQ (box.getItemText (4), "Reverb - Space");
    EXPECT_EQ (box.getSelectedId(), 1);

    box.setSelectedId (5, juce::sendNotificationSync);
    EXPECT_EQ (static_cast<juce::AudioParameterChoice&> (processor.parameter ("ReverbMode")).getIndex(), 4);

    processor.setPlain ("ReverbMode", 2.0f);
    EXPECT_EQ (box.getSelectedId(), 3);
}

TEST_F (ControlsTest, BindingAComboBoxAgainListsEachChoiceOnce)
{
    ombrixal::Ombrixal_ComboBox box (&processor.tree);
    box.attachToParameter ("ReverbMode");
    box.attachToParameter ("ReverbMode");

    ASSERT_EQ (box.getNumItems(), 6);
    box.setSelectedId (6, juce::sendNotificationSync);
    EXPECT_EQ (static_cast<juce::AudioParameterChoice&> (processor.parameter ("ReverbMode")).getIndex(), 5);
}

TEST_F (ControlsTest, AComboBoxIgnoresNonChoiceAndUnknownParameters)
{
    ombrixal::Ombrixal_ComboBox box (&processor.tree);
    for (auto id : { "Effects1Amount", "ReverbActive", "NoSuchParameter" })
        box.attachToParameter (id);

    EXPECT_EQ (box.getNumItems(), 0);
    EXPECT_EQ (box.findColour (juce::ComboBox::backgroundColourId), ombrixal::kitTransparent());
    EXPECT_EQ (box.findColour (juce::ComboBox::arrowColourId), ombrixal::kitTextColour());
    EXPECT_EQ (box.getName(), "");
}

TEST_F (ControlsTest, AToggleTakesTheParameterNameAndFollowsIt)
{
    ombrixal::Ombrixal_ToggleButton toggle (&processor.tree);
    toggle.attachToParameter ("NoSuchParameter");
    EXPECT_EQ (toggle.getButtonText(), "");

    toggle.attachToParameter ("SynthHalfSpeed");
    EXPECT_EQ (toggle.getButtonText(), "1/2 Speed");
    EXPECT_FALSE (toggle.getToggleState());

    toggle.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (static_cast<juce::AudioParameterChoice&> (processor.parameter ("SynthHalfSpeed")).getIndex(), 1);

    processor.setPlain ("SynthHalfSpeed", 0.0f);
    EXPECT_FALSE (toggle.getToggleState());

    auto made = ombrixal::createToggleButton (&processor.tree);
    ASSERT_NE (made, nullptr);
    EXPECT_EQ (made->findColour (juce::ToggleButton::tickColourId), ombrixal::kitTextColour());
}

TEST_F (ControlsTest, ATextButtonStartsWithItsOwnNameAndKitColours)
{
    ombrixal::Ombrixal_TextButton button;
    EXPECT_EQ (button.getButtonText(), "Ombrixal_TextButton");
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), ombrixal::kitTransparent());
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), ombrixal::kitTextColour());
    EXPECT_NE (&button.getLookAndFeel(), &button.getTextButtonLAF());
}
