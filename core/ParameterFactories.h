// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ombrixal
{

/** How the host's 0..1 travel spreads over a float parameter's range. */
enum RangeMapping
{
    linearMapping = 0,
    squareMapping = 1,
    cubeMapping = 2,
    fifthPowerMapping = 3,
    exponentialMapping = 4,
    sampleRateStepsMapping = 5
};

/** How a float parameter's value is shown. */
enum ValueText
{
    integerText = 0,
    decibelsText = 1,
    secondsText = 2,
    millisecondsText = 3,
    hertzText = 4,
    percentText = 5,
    percentOfOneText = 6,
    semitonesText = 7
};

/** Mapping functions: from 0..1 to the value, and back. A number outside 0..5 acts as linear. */
float mapFrom0To1 (int mapping, float start, float end, float x);
float mapTo0To1 (int mapping, float start, float end, float value);

/** A value text; a number outside 0..7 acts as integer. */
juce::String valueToText (int text, float value);

std::unique_ptr<juce::AudioParameterFloat> createFloatParameter (const juce::String& parameterID,
                                                                 const juce::String& name,
                                                                 std::pair<float, float> range,
                                                                 float defaultValue,
                                                                 int mapping,
                                                                 int text);

std::unique_ptr<juce::AudioParameterChoice> createChoiceParameter (const juce::String& parameterID,
                                                                   const juce::String& name,
                                                                   const juce::StringArray& choices,
                                                                   int defaultIndex);

std::unique_ptr<juce::AudioParameterBool> createBoolParameter (const juce::String& parameterID,
                                                               const juce::String& name,
                                                               bool defaultValue);

/** The general exponential curve (mapping 4 has curve -4). */
float exponentialFrom0To1 (float x, float start, float end, float curve);
float exponentialTo0To1 (float value, float start, float end, float curve);

/** a + "_" + b. */
juce::String joinID (const juce::String& a, const juce::String& b);

} // namespace ombrixal
