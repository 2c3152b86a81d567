// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

namespace ombrixal
{

/** One decoded recording and the velocity indices (0..127, inclusive) that select it.
    The buffer holds the recording plus 4 silent frames for the voice's interpolation.
*/
struct SampleLayer
{
    SampleLayer() = default;

    /** [loader thread] Decodes a WAV file. A file that cannot be read, has no frames or is too
        long for one buffer gives an empty layer (isValid() false); never throws. */
    SampleLayer (const juce::File& wavFile, int lowVelocityIndex, int highVelocityIndex);

    SampleLayer (const SampleLayer&) = default;
    SampleLayer& operator= (const SampleLayer&) = default;

    bool isValid() const noexcept { return lengthInSamples > 0 && samples.getNumChannels() > 0 && sampleRate > 0.0; }

    int lowVelocity = 0;
    int highVelocity = 127;
    juce::AudioBuffer<float> samples;
    int lengthInSamples = 0;
    double sampleRate = 0.0;   // of the file it was read from

    static constexpr int paddingFrames = 4;
};

/** One key range with its velocity layers. */
struct SampleZone
{
    SampleZone() = default;

    /** Copies every layer, samples included. */
    SampleZone (const juce::String& zoneName, int lowNoteNumber, int rootNoteNumber, int highNoteNumber,
                const std::vector<std::unique_ptr<SampleLayer>>& layerList, double recordingsSampleRate);

    SampleZone (const SampleZone& other);
    SampleZone& operator= (const SampleZone&) = delete;

    juce::String name { "sound" };
    int lowNote = 0;
    int rootNote = 0;
    int highNote = 0;
    std::vector<std::unique_ptr<SampleLayer>> layers;
    double sampleRate = 44100.0;
};

} // namespace ombrixal
