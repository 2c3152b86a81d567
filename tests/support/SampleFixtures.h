// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/synth/SampleZone.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace test
{

/** A sine of the given frequency, full scale 0.5, on every channel. */
inline juce::AudioBuffer<float> sineBuffer (double hz, double sampleRate, int frames, int channels = 1)
{
    juce::AudioBuffer<float> buffer (channels, frames);

    // At 44100 Hz a 441 Hz tone has a period of 100 frames. Each channel starts at phase zero, so
    // the channels are identical.
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            buffer.setSample (c, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / sampleRate));

    return buffer;
}

/** Writes a 24-bit WAV file; the folder is created. */
inline void writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate = 44100.0)
{
    // The folder must exist before the stream opens. The old file is deleted because JUCE's file
    // output stream writes after existing content, which would leave the new WAV behind the old
    // one.
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::WavAudioFormat wav;
    // release() hands the stream to the writer, which then owns it. The file is complete when the
    // writer is destroyed at the end of the function, so callers can read it on return.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), sampleRate,
                                                                          (unsigned int) buffer.getNumChannels(), 24, {}, 0));
    writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

inline void writeSineWav (const juce::File& file, int frames = 441, int channels = 1, double hz = 441.0)
{
    writeWav (file, sineBuffer (hz, 44100.0, frames, channels));
}

inline void writeText (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
}

/** A layer straight from a buffer (no file): the recording plus the 4 silent frames. */
inline std::unique_ptr<ombrixal::SampleLayer> makeLayer (const juce::AudioBuffer<float>& recording, int low, int high,
                                                         double sampleRate = 44100.0)
{
    auto layer = std::make_unique<ombrixal::SampleLayer>();
    layer->lowVelocity = low;
    layer->highVelocity = high;
    // Counts the recording alone, without the padding: 441 recorded frames give a length of 441
    // and a buffer of 445.
    layer->lengthInSamples = recording.getNumSamples();
    layer->sampleRate = sampleRate;
    layer->samples.setSize (recording.getNumChannels(), recording.getNumSamples() + ombrixal::SampleLayer::paddingFrames);
    // setSize does not clear the memory by default. After the copy below, the frames past the
    // recording keep these zeros.
    layer->samples.clear();

    for (int c = 0; c < recording.getNumChannels(); ++c)
        layer->samples.copyFrom (c, 0, recording, c, 0, recording.getNumSamples());

    return layer;
}

/** Frequency from the rising zero crossings of channel 0 in [start, end), interpolated. */
inline double measureFrequency (const juce::AudioBuffer<float>& buffer, int start, int end, double sampleRate)
{
    const float* x = buffer.getReadPointer (0);
    double first = -1.0, last = -1.0;
    int crossings = 0;

    // Starts at 1 at the earliest, because each step looks at the sample before i.
    for (int i = juce::jmax (1, start); i < end; ++i)
    {
        // Strict on one side and inclusive on the other, so a sample of exactly zero is counted
        // once: -0.1, 0, 0.1 is one crossing.
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            // Places the crossing on the straight line between the two samples: -0.1 at frame 9
            // and 0.3 at frame 10 give 9 + 0.1 / 0.4 = 9.25.
            const double at = (i - 1) + (double) (-x[i - 1]) / (double) (x[i] - x[i - 1]);

            if (first < 0.0)
                first = at;
            else
                ++crossings;

            last = at;
        }
    }

    // The first crossing just sets the origin, so crossings counts whole periods: 4 periods over
    // 400 frames at 44100 Hz give 441 Hz. With fewer than two crossings the result is 0 and
    // nothing is divided.
    return crossings > 0 ? crossings * sampleRate / (last - first) : 0.0;
}

inline float rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int count)
{
    return buffer.getRMSLevel (channel, start, count);
}

} // namespace test
