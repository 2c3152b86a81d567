// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ParameterFactories.h"

#include <cmath>

namespace ombrixal
{
namespace
{
float unitPosition (float start, float end, float value)
{
    return (juce::jlimit (start, end, value) - start) / (end - start);
}

// Sample-rate steps: (0, 44), (0.2, 2750), (0.4, 5500), (0.6, 11000), (0.8, 22000), (1, 44100).
constexpr float stepX[] = { 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f };
// Both tables must keep rising, as the functions below divide by the difference of neighbours.
// Those functions also repeat the inner breakpoints as constants, so change them together.
constexpr float stepY[] = { 44.0f, 2750.0f, 5500.0f, 11000.0f, 22000.0f, 44100.0f };

// Finds the segment, then interpolates in it: 0.3 is halfway through segment 1 and gives 2750 +
// 0.5 * 2750 = 4125.
float sampleRateStepsFrom0To1 (float x)
{
    int segment = 0;
    // As floats, 0.2, 0.4, 0.6 and 0.8 widen to slightly more than the double constants, so a
    // breakpoint belongs to the segment it opens.
    const double wide = x;

    if (wide >= 0.8)       segment = 4;
    else if (wide >= 0.6)  segment = 3;
    else if (wide >= 0.4)  segment = 2;
    else if (wide >= 0.2)  segment = 1;

    const float width = stepX[segment + 1] - stepX[segment];
    return stepY[segment] + (x - stepX[segment]) * (stepY[segment + 1] - stepY[segment]) / width;
}

// The same segments, chosen by value: 4125 gives 0.2 + 1375 * 0.2 / 2750 = 0.3.
float sampleRateStepsTo0To1 (float v)
{
    int segment = 0;

    if (v >= 22000.0f)      segment = 4;
    else if (v >= 11000.0f) segment = 3;
    else if (v >= 5500.0f)  segment = 2;
    else if (v >= 2750.0f)  segment = 1;

    const float width = stepX[segment + 1] - stepX[segment];
    return stepX[segment] + (v - stepY[segment]) * width / (stepY[segment + 1] - stepY[segment]);
}

// Whole-number texts truncate toward zero. A value the host hands back through the
// normalised range can land a hair below a whole number (150 Hz comes back as 149.99998):
// treat anything within float round-trip noise of a whole number as that number.
int truncateTowardZero (float value)
{
    const float nearest = std::round (value);

    // The tolerance grows with the number: at 150 it is 0.0015, so 149.99998 becomes 150 while
    // 149.9 still gives 149. Below 1 it stays at 0.00001.
    if (std::abs (value - nearest) <= 1.0e-5f * juce::jmax (1.0f, std::abs (nearest)))
        return (int) nearest;

    return (int) value;
}
} // namespace

// The factor a is chosen so that x = 0 gives start and x = 1 gives end. With 0..100 and curve -4,
// k is about 0.018 and a about 101.87, so half the travel already gives about 88. The curve must
// not be 0: k would be 1 and the division by 1 - k would fail.
float exponentialFrom0To1 (float x, float start, float end, float curve)
{
    const float k = std::exp (curve);
    const float a = (float) ((double) (end - start) / (1.0 - (double) k));
    return a + start - std::pow (k, x) * a;
}

// Solves the curve for x: the logarithm's argument runs from 1 at start to k at end, giving 0 and
// 1. The value is not limited here and must lie within the range.
float exponentialTo0To1 (float value, float start, float end, float curve)
{
    const float k = std::exp (curve);
    const float a = (float) ((double) (end - start) / (1.0 - (double) k));
    return std::log ((a + start - value) / a) / curve;
}

float mapFrom0To1 (int mapping, float start, float end, float x)
{
    switch (mapping)
    {
        // The power mappings give low values more travel: on 0..100, x = 0.5 gives 25 squared,
        // 12.5 cubed and 3.125 with the fifth power.
        case squareMapping:          return start + (end - start) * juce::jlimit (0.0f, 1.0f, x * x);
        case cubeMapping:            return start + (end - start) * juce::jlimit (0.0f, 1.0f, x * x * x);
        case fifthPowerMapping:      return start + (end - start) * juce::jlimit (0.0f, 1.0f, x * x * x * x * x);
        case exponentialMapping:     return exponentialFrom0To1 (x, start, end, -4.0f);
        // The table alone sets the result, so start and end are ignored; a parameter with this
        // mapping needs the range 44..44100.
        case sampleRateStepsMapping: return sampleRateStepsFrom0To1 (x);
        case linearMapping:
        default:                     return start + (end - start) * juce::jlimit (0.0f, 1.0f, x);
    }
}

float mapTo0To1 (int mapping, float start, float end, float value)
{
    switch (mapping)
    {
        // Roots undo the powers: 25 on 0..100 is position 0.25, whose square root is 0.5.
        // unitPosition limits the value first, so the root never sees a negative number.
        case squareMapping:          return std::pow (unitPosition (start, end, value), 0.5f);
        case cubeMapping:            return std::pow (unitPosition (start, end, value), 1.0f / 3.0f);
        case fifthPowerMapping:      return std::pow (unitPosition (start, end, value), 0.2f);
        case exponentialMapping:     return exponentialTo0To1 (value, start, end, -4.0f);
        case sampleRateStepsMapping: return sampleRateStepsTo0To1 (value);
        case linearMapping:
        default:                     return unitPosition (start, end, value);
    }
}

juce::String valueToText (int text, float value)
{
    switch (text)
    {
        case decibelsText:
            return (value < 0.0f ? "-" : "") + juce::String (std::abs (value), 1) + " dB";

        case secondsText:
            // Fewer decimals as the value grows: "0.250 s", "0.75 s", "2.0 s".
            return juce::String (value, value < 0.5f ? 3 : (value < 1.0f ? 2 : 1)) + " s";

        case millisecondsText:
            return (value < 10.0f ? juce::String (value, 1) : juce::String (truncateTowardZero (value))) + " ms";

        case hertzText:
            // The tests must run in rising order: 0.5 shows as "0.500 Hz", 2.5 as "2.50 Hz", 7.5
            // as "7.5 Hz".
            if (value < 1.0f)  return juce::String (value, 3) + " Hz";
            if (value < 5.0f)  return juce::String (value, 2) + " Hz";
            if (value < 10.0f) return juce::String (value, 1) + " Hz";
            return juce::String (truncateTowardZero (value)) + " Hz";

        case percentText:
            return juce::String (truncateTowardZero (value)) + " %";

        case percentOfOneText:
        {
            const float percent = value * 100.0f;
            return juce::String (truncateTowardZero (percent)) + " %";
        }

        case semitonesText:
        {
            const int semitones = truncateTowardZero (value);
            // The plus depends on the truncated number, so 0.4 shows "0 semi" and 7 shows "+7
            // semi"; a minus comes from the number itself.
            return (semitones > 0 ? "+" : "") + juce::String (semitones) + " semi";
        }

        case integerText:
        default:
            return juce::String (truncateTowardZero (value));
    }
}

std::unique_ptr<juce::AudioParameterFloat> createFloatParameter (const juce::String& parameterID,
                                                                 const juce::String& name,
                                                                 std::pair<float, float> range,
                                                                 float defaultValue,
                                                                 int mapping,
                                                                 int text)
{
    // Corrected before the lambdas copy it, so both directions use the same mapping.
    if (mapping < linearMapping || mapping > sampleRateStepsMapping)
        mapping = linearMapping;

    juce::NormalisableRange<float> normalisable (
        range.first, range.second,
        [mapping] (float start, float end, float x) { return mapFrom0To1 (mapping, start, end, x); },
        [mapping] (float start, float end, float v) { return mapTo0To1 (mapping, start, end, v); });

    // The 1 is JUCE's version hint for the parameter. The text lambda ignores the maximum length
    // JUCE passes.
    return std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { parameterID, 1 }, name, normalisable, defaultValue,
        juce::AudioParameterFloatAttributes()
            .withLabel ("")
            .withCategory (juce::AudioProcessorParameter::genericParameter)
            .withStringFromValueFunction ([text] (float value, int) { return valueToText (text, value); }));
}

// The host sees the index spread over 0..1, so adding or removing choices shifts what recorded
// automation selects.
std::unique_ptr<juce::AudioParameterChoice> createChoiceParameter (const juce::String& parameterID,
                                                                   const juce::String& name,
                                                                   const juce::StringArray& choices,
                                                                   int defaultIndex)
{
    return std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { parameterID, 1 }, name, choices, defaultIndex,
        juce::AudioParameterChoiceAttributes().withLabel ("").withCategory (juce::AudioProcessorParameter::genericParameter));
}

std::unique_ptr<juce::AudioParameterBool> createBoolParameter (const juce::String& parameterID,
                                                               const juce::String& name,
                                                               bool defaultValue)
{
    return std::make_unique<juce::AudioParameterBool> (
        juce::ParameterID { parameterID, 1 }, name, defaultValue,
        juce::AudioParameterBoolAttributes().withLabel ("").withCategory (juce::AudioProcessorParameter::genericParameter));
}

juce::String joinID (const juce::String& a, const juce::String& b)
{
    return a + "_" + b;
}

} // namespace ombrixal
