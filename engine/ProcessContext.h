// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

namespace ombrixal
{

/** What the processor hands the core, and the core every module, when the host prepares. */
struct PrepareInfo
{
    double sampleRate = 44100.0;
    int numChannels = 2;          // always 2, also under the mono output layout
    int maximumBlockSize = 0;
};

/** Per-block information, built on the stack of processBlock and valid only during it. */
struct ProcessContext
{
    int numSamples = 0;
    const juce::AudioPlayHead::CurrentPositionInfo* position = nullptr;
    bool nonRealtime = false;
    juce::AudioBuffer<float> buffer;      // always empty: owns no memory
    juce::MidiBuffer* midi = nullptr;
};

/** Converts a prepare record into the framework's juce::dsp::ProcessSpec (block size first, both unsigned). */
inline juce::dsp::ProcessSpec toProcessSpec (const PrepareInfo& info)
{
    return { info.sampleRate, (juce::uint32) juce::jmax (0, info.maximumBlockSize),
             (juce::uint32) juce::jmax (0, info.numChannels) };
}

} // namespace ombrixal
