// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/mivo_ReverbModule.h"

#include <gtest/gtest.h>

using mivo::mivo_ReverbModule;

// Checks each response twice, first as raw bytes to pin the container layout, then decoded by the
// JUCE reader to measure the sound. The level limits are relative to the peak of the louder
// channel, so they hold whatever the gain of a response.
TEST (ImpulseResponses, AreStereoPcm24WithAPlainHeaderAndSoundLikeReverbs)
{
    for (int mode = 0; mode < mivo_ReverbModule::numModes; ++mode)
    {
        const auto source = mivo_ReverbModule::getImpulseResponse (mode);
        const auto* bytes = static_cast<const juce::uint8*> (source.data);
        ASSERT_NE (bytes, nullptr);

        juce::MemoryInputStream header (source.data, 44, false);
        // In a WAV file with a 16-byte format chunk and nothing before the samples, the data chunk
        // id sits at byte 36 and its size at byte 40. An extra chunk ahead of the samples would
        // move both.
        EXPECT_EQ (juce::String (reinterpret_cast<const char*> (bytes + 36), 4), "data");
        const auto dataSize = juce::ByteOrder::littleEndianInt (bytes + 40);
        // No bytes may follow the samples: 1000 stereo frames of 24 bits take 6000 bytes, so such
        // a source would be 6044 bytes long.
        EXPECT_EQ ((size_t) dataSize + 44, source.size);

        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (
            formats.createReaderFor (std::make_unique<juce::MemoryInputStream> (source.data, source.size, false)));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_EQ (reader->bitsPerSample, 24u);
        EXPECT_EQ (reader->sampleRate, 44100.0);

        juce::AudioBuffer<float> ir (2, (int) reader->lengthInSamples);
        reader->read (&ir, 0, ir.getNumSamples(), 0, true, true);
        const int n = ir.getNumSamples();

        const float peak = juce::jmax (ir.getMagnitude (0, 0, n), ir.getMagnitude (1, 0, n));
        EXPECT_LT (juce::Decibels::gainToDecibels (peak), -1.0f);
        EXPECT_LT (std::abs (ir.getSample (0, 0)), 0.05f * peak);   // little direct sound at frame 0

        // the tail fades 60 dB below the peak before the end
        const int lastTenth = n - n / 10;
        // The window is the last 2000 frames, about 45 ms at 44.1 kHz.
        EXPECT_LT (juce::jmax (ir.getMagnitude (0, n - 2000, 2000), ir.getMagnitude (1, n - 2000, 2000)), peak * 0.001f);
        (void) lastTenth;

        // left and right are decorrelated
        double lr = 0.0, ll = 0.0, rr = 0.0;
        for (int i = 0; i < n; ++i)
        {
            const double l = ir.getSample (0, i), r = ir.getSample (1, i);
            lr += l * r; ll += l * l; rr += r * r;
        }
        // Correlation at lag zero, scaled to lie between 0 and 1. The absolute value makes an
        // inverted copy fail like an identical one, and a silent channel gives 0 / 0, a NaN that
        // fails the comparison.
        EXPECT_LT (std::abs (lr) / std::sqrt (ll * rr), 0.5) << mode;

        // energy after half a second, except for the small room
        if (mode != 2)
        {
            // Looks at the left channel from 0.5 s to 0.6 s, where the level may be at most 26 dB
            // under the peak.
            EXPECT_GT (ir.getMagnitude (0, 22050, 4410), peak * 0.05f) << mode;
        }
    }
}
