// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ParameterFactories.h"
#include "core/UISizes.h"

#include <gtest/gtest.h>

using namespace ombrixal;

namespace
{
// One row for mapFrom0To1: position x between 0 and 1 is mapped onto start..end. A tolerance of 0
// asks for exactly the expected float.
struct MappingCase
{
    int mapping;
    float start, end, x, expected, tolerance;
};

class RangeMappingForward : public ::testing::TestWithParam<MappingCase> {};

TEST_P (RangeMappingForward, GivesTheTabulatedValue)
{
    const auto c = GetParam();
    EXPECT_NEAR (mapFrom0To1 (c.mapping, c.start, c.end, c.x), c.expected, c.tolerance);
}

// Linear gives -24 + 36 * 0.5 = -6, square 10 * 0.25 = 2.5, cube 8 * 0.125 = 1 and fifth power 20
// + 21980 / 32 = 706.875. The sampleRateStepsMapping rows do not stay within start and end:
// 100..200 at 0.1 gives 1397.
INSTANTIATE_TEST_SUITE_P (Mappings, RangeMappingForward, ::testing::Values (
    MappingCase { linearMapping, -24.0f, 12.0f, 0.5f, -6.0f, 0.0f },
    MappingCase { squareMapping, 0.0f, 10.0f, 0.5f, 2.5f, 0.0f },
    MappingCase { cubeMapping, 0.0f, 8.0f, 0.5f, 1.0f, 0.0f },
    MappingCase { fifthPowerMapping, 20.0f, 22000.0f, 0.5f, 706.875f, 0.0f },
    MappingCase { exponentialMapping, 0.0f, 1.0f, 0.0f, 0.0f, 1e-6f },
    MappingCase { exponentialMapping, 0.0f, 1.0f, 1.0f, 1.0f, 1e-6f },
    MappingCase { exponentialMapping, 0.0f, 1.0f, 0.5f, 0.8808f, 1e-4f },
    MappingCase { sampleRateStepsMapping, 0.0f, 1.0f, 0.0f, 44.0f, 0.0f },
    MappingCase { sampleRateStepsMapping, 100.0f, 200.0f, 0.1f, 1397.0f, 1e-3f },
    MappingCase { sampleRateStepsMapping, 0.0f, 1.0f, 0.5f, 8250.0f, 1e-3f },
    MappingCase { sampleRateStepsMapping, 0.0f, 1.0f, 0.9f, 33049.996f, 0.0f },
    MappingCase { sampleRateStepsMapping, 0.0f, 1.0f, 1.0f, 44100.0f, 0.0f }));

TEST (RangeMapping, InversesMapBackWithClamping)
{
    // 20 lies above the end of 12. Unclamped it would give 44 / 36, about 1.22, so the inverse has
    // to limit it to 1.
    EXPECT_FLOAT_EQ (mapTo0To1 (linearMapping, -24.0f, 12.0f, 20.0f), 1.0f);
    EXPECT_FLOAT_EQ (mapTo0To1 (squareMapping, 0.0f, 10.0f, 2.5f), 0.5f);
    EXPECT_NEAR (mapTo0To1 (fifthPowerMapping, 20.0f, 22000.0f, 706.875f), 0.5f, 1e-6f);
    EXPECT_NEAR (mapTo0To1 (exponentialMapping, 0.0f, 1.0f, 0.8808f), 0.5f, 1e-3f);
    EXPECT_NEAR (mapTo0To1 (sampleRateStepsMapping, 0.0f, 1.0f, 11000.0f), 0.6f, 1e-6f);
    // This inverse is not clamped at the bottom: position 0 stands for 44, so 20 gives a negative
    // position.
    EXPECT_LT (mapTo0To1 (sampleRateStepsMapping, 0.0f, 1.0f, 20.0f), 0.0f);
}

TEST (RangeMapping, ParameterKeepsPositionsWithinTheRange)
{
    auto p = createFloatParameter ("TestCutoff", "Cutoff", { 20.0f, 22000.0f }, 1000.0f, fifthPowerMapping, hertzText);
    EXPECT_FLOAT_EQ (p->convertFrom0to1 (0.5f), 706.875f);
    EXPECT_FLOAT_EQ (p->get(), 1000.0f);
    // The unit is already part of the value text. A label would make a host that appends it show
    // the unit twice.
    EXPECT_EQ (p->getLabel(), "");
    // getText takes a 0..1 position, so the value is converted first. The text cuts 706.875 down
    // to 706 and does not round up to 707.
    EXPECT_EQ (static_cast<juce::AudioProcessorParameter&> (*p).getText (p->convertTo0to1 (706.875f), 64), "706 Hz");

    // What a host shows for a whole-number value after the round trip through 0..1.
    for (float hz : { 150.0f, 1000.0f, 3000.0f, 20.0f, 22000.0f })
    {
        // The round trip may come back a hair below the whole number. Plain cutting would then
        // show 149 Hz for 150, which is what the text has to prevent.
        p->setValueNotifyingHost (p->convertTo0to1 (hz));
        EXPECT_EQ (p->getCurrentValueAsText(), juce::String ((int) hz) + " Hz");
    }
}

struct TextCase
{
    int text;
    float value;
    const char* expected;
};

class ValueTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P (ValueTexts, ShowTheValue)
{
    const auto c = GetParam();
    EXPECT_EQ (valueToText (c.text, c.value), juce::String (c.expected));
}

INSTANTIATE_TEST_SUITE_P (Texts, ValueTexts, ::testing::Values (
    TextCase { integerText, 3.7f, "3" }, TextCase { integerText, -3.7f, "-3" },
    TextCase { decibelsText, -6.0f, "-6.0 dB" }, TextCase { decibelsText, 0.0f, "0.0 dB" },
    TextCase { decibelsText, 12.0f, "12.0 dB" }, TextCase { decibelsText, -0.04f, "-0.0 dB" },
    TextCase { decibelsText, 0.04f, "0.0 dB" },
    TextCase { secondsText, 0.25f, "0.250 s" }, TextCase { secondsText, 0.75f, "0.75 s" },
    TextCase { secondsText, 3.5f, "3.5 s" }, TextCase { secondsText, 0.5f, "0.50 s" },
    TextCase { secondsText, 1.0f, "1.0 s" },
    TextCase { millisecondsText, 2.5f, "2.5 ms" }, TextCase { millisecondsText, 250.7f, "250 ms" },
    TextCase { hertzText, 0.5f, "0.500 Hz" }, TextCase { hertzText, 2.5f, "2.50 Hz" },
    TextCase { hertzText, 7.5f, "7.5 Hz" }, TextCase { hertzText, 150.9f, "150 Hz" },
    TextCase { hertzText, 1.0f, "1.00 Hz" }, TextCase { hertzText, 5.0f, "5.0 Hz" },
    TextCase { hertzText, 10.0f, "10 Hz" }, TextCase { hertzText, 0.9999f, "1.000 Hz" },
    TextCase { hertzText, 149.99998f, "150 Hz" }, TextCase { hertzText, 149.99f, "149 Hz" },
    TextCase { percentText, 25.0f, "25 %" },
    TextCase { percentOfOneText, 0.5f, "50 %" }, TextCase { percentOfOneText, 1.0f, "100 %" },
    TextCase { semitonesText, 3.0f, "+3 semi" }, TextCase { semitonesText, 0.0f, "0 semi" },
    TextCase { semitonesText, -2.0f, "-2 semi" }, TextCase { semitonesText, 0.9f, "0 semi" },
    TextCase { semitonesText, -0.9f, "0 semi" }));

TEST (ParameterFactories, ChoiceAndBoolUseTheFrameworkTexts)
{
    auto choice = createChoiceParameter ("TestMode", "Mode", { "A", "B", "C" }, 1);
    EXPECT_EQ (choice->getIndex(), 1);
    EXPECT_EQ (choice->getCurrentValueAsText(), "B");
    EXPECT_EQ (choice->getLabel(), "");

    auto toggle = createBoolParameter ("TestOn", "On", true);
    EXPECT_TRUE (toggle->get());
    EXPECT_EQ (toggle->getCategory(), juce::AudioProcessorParameter::genericParameter);
}

TEST (ParameterFactories, ExponentialCurveAndJoin)
{
    // With a curve of -4 the midpoint is (1 - e^-2) / (1 - e^-4) = 0.8647 / 0.9817 = 0.8808, the
    // same value as in the exponentialMapping row above.
    EXPECT_NEAR (exponentialFrom0To1 (0.5f, 0.0f, 1.0f, -4.0f), 0.8808f, 1e-4f);
    // Goes forward and back over 2..9 with another curve, so both functions must agree on range
    // and curve.
    EXPECT_NEAR (exponentialTo0To1 (exponentialFrom0To1 (0.3f, 2.0f, 9.0f, -2.0f), 2.0f, 9.0f, -2.0f), 0.3f, 1e-5f);
    EXPECT_EQ (joinID ("Synth", "Cutoff"), "Synth_Cutoff");
}

TEST (UISizes, ChoicesAndLookup)
{
    const auto choices = makeUISizeChoices();
    ASSERT_EQ (choices.size(), 11);
    EXPECT_EQ (choices[5], "100%");
    EXPECT_EQ (choices[0], "50%");

    // 75 lies between 70 % at index 2 and 80 % at 3 and takes the upper one.
    const std::pair<int, int> cases[] = { { 100, 5 }, { 95, 5 }, { 101, 6 }, { 50, 0 }, { -3, 0 },
                                          { 75, 3 }, { 130, 7 }, { 199, 10 }, { 201, 5 }, { 250, 5 } };
    for (auto [percent, index] : cases)
        EXPECT_EQ (getUISizeIndex (percent), index) << percent;
}
} // namespace
