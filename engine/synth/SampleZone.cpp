// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/synth/SampleZone.h"

#include <limits>
#include <new>

namespace ombrixal
{

SampleLayer::SampleLayer (const juce::File& wavFile, int lowVelocityIndex, int highVelocityIndex)
    : lowVelocity (lowVelocityIndex), highVelocity (highVelocityIndex)
{
    juce::WavAudioFormat format;
    // The reader owns the stream, and the final true has the format delete it if no reader can be
    // made.
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (wavFile.createInputStream().release(), true));

    if (reader == nullptr)
        return;

    // Frame and channel counts come from the file: refuse what one int-indexed buffer cannot hold.
    const auto frames = reader->lengthInSamples;
    const auto channels = (int) reader->numChannels;
    // Leaves room for the padding, so that length + paddingFrames below cannot overflow an int.
    constexpr auto maximumFrames = (juce::int64) std::numeric_limits<int>::max() - paddingFrames;

    if (frames <= 0 || frames > maximumFrames || channels <= 0 || channels > 64 || reader->sampleRate <= 0.0)
        return;

    try
    {
        const int length = (int) frames;
        samples.setSize (channels, length + paddingFrames);
        samples.clear();
        reader->read (&samples, 0, length + paddingFrames, 0, true, true);
        // Counts the recording alone, while the buffer is 4 frames longer. It is set only after
        // the read, so isValid() stays false on every early return.
        lengthInSamples = length;
        sampleRate = reader->sampleRate;
    }
    catch (const std::bad_alloc&)
    {
        // Gives back whatever was allocated; the zero length then marks the layer as invalid, and
        // the loaders skip it.
        samples = {};
        lengthInSamples = 0;
    }
}

SampleZone::SampleZone (const juce::String& zoneName, int lowNoteNumber, int rootNoteNumber, int highNoteNumber,
                        const std::vector<std::unique_ptr<SampleLayer>>& layerList, double recordingsSampleRate)
    : name (zoneName), lowNote (lowNoteNumber), rootNote (rootNoteNumber), highNote (highNoteNumber),
      sampleRate (recordingsSampleRate)
{
    layers.reserve (layerList.size());

    // Null entries are dropped, so code that walks a zone's layers can dereference them without a
    // test.
    for (const auto& layer : layerList)
        if (layer != nullptr)
            layers.push_back (std::make_unique<SampleLayer> (*layer));
}

// Written out because the layers are held by unique_ptr, which rules out a default copy.
// Delegating makes this a deep copy too.
SampleZone::SampleZone (const SampleZone& other)
    : SampleZone (other.name, other.lowNote, other.rootNote, other.highNote, other.layers, other.sampleRate)
{
}

} // namespace ombrixal
