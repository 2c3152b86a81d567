// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dsp/ModulatedDelay.h"
#include "engine/dsp/ModulationSource.h"
#include "engine/dsp/StateVariableFilter.h"
#include "engine/effects/EffectsTestSupport.h"

#include <gtest/gtest.h>

namespace
{

/** Runs a freshly prepared source; configure sets its values before every block, as owners do. */
template <typename Configure>
juce::AudioBuffer<float> runSource (double sampleRate, int numSamples, int blockSize, Configure&& configure)
{
    // A new source per call, so neither phase nor filter state carries over when one test runs
    // several configurations.
    ombrixal::ModulationSource source;
    source.prepare ({ sampleRate, 2, blockSize });
    juce::AudioBuffer<float> out (1, numSamples);

    for (int start = 0; start < numSamples; start += blockSize)
    {
        // Called before every block, so the settings must be repeatable: each lambda sets the same
        // values again and the output still has to run on without a restart.
        configure (source);
        // The last block may be short: 441 samples with a block size of 512 give a single block of
        // 441.
        const int n = juce::jmin (blockSize, numSamples - start);
        // A view into out at offset start, not a copy, so process writes its values straight into
        // the result.
        juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 1, start, n);
        source.process (block, test::contextFor (n));
    }

    return out;
}

} // namespace

//==============================================================================
struct FilterCase { int type; double hz; double expectedGain; double tolerance; };

class StateVariableFilterTypes : public ::testing::TestWithParam<FilterCase> {};

// Measures the steady-state gain of one filter type at one frequency by comparing the RMS of the
// output with that of the input sine. Resonance 0 has to mean a damping of 2, on which the
// expected gains rest.
TEST_P (StateVariableFilterTypes, HaveTheirResponseAroundA1kHzCutoffWithDampingTwo)
{
    const auto [type, hz, expectedGain, tolerance] = GetParam();
    constexpr double sampleRate = 48000.0;

    ombrixal::StateVariableFilter filter;
    filter.prepare ({ sampleRate, 2, 4800 });
    filter.setType (type);
    filter.setCutoff (1000.0f);
    filter.setResonance (0.0f);

    // One second of the same sine on both channels; render overwrites it with the filtered signal.
    auto buffer = test::sine (hz, sampleRate, 48000);
    test::render (filter, buffer, 4800);

    EXPECT_DOUBLE_EQ (filter.getDamping(), 2.0);
    // The RMS of a sine with peak 1 is 1 / sqrt (2); dividing by it turns the measured RMS into a
    // gain.
    const double input = 1.0 / std::sqrt (2.0);
    // The first half second is left out so that the start-up transient has died away. The
    // remaining 24000 samples hold whole cycles of each test frequency, for example 15 at 30 Hz,
    // so no partial cycle distorts the RMS.
    EXPECT_NEAR (test::rmsBetween (buffer, 0, 24000, 48000) / input, expectedGain, tolerance);
    EXPECT_NEAR (test::rmsBetween (buffer, 1, 24000, 48000) / input, expectedGain, tolerance);
}

// With a damping of 2 the low, high and band outputs are all at one half at the cutoff. The notch
// gain for x = hz / cutoff is |1 - x^2| / (1 + x^2): 0.99 / 1.01 = 0.9802 at 100 Hz. Type 4 has a
// tolerance of 0, so its output must be exactly silent.
INSTANTIATE_TEST_SUITE_P (LowHighBandNotchAndSilence, StateVariableFilterTypes, ::testing::Values (
    FilterCase { 0, 1000.0, 0.5, 0.005 }, FilterCase { 0, 30.0, 1.0, 0.005 },
    FilterCase { 1, 1000.0, 0.5, 0.005 }, FilterCase { 1, 15000.0, 1.0, 0.01 },
    FilterCase { 2, 1000.0, 0.5, 0.005 }, FilterCase { 3, 1000.0, 0.0, 0.005 },
    FilterCase { 3, 100.0, 0.9802, 0.005 },   FilterCase { 4, 1000.0, 0.0, 0.0 }));

//==============================================================================
TEST (ModulationSource, FirstValuesOfTheSineAndTrianglePairs)
{
    constexpr double sampleRate = 44100.0;
    const double w = juce::MathConstants<double>::twoPi / sampleRate;

    // One sample more than a full 1 Hz cycle, so that the last one can be compared with the first
    // after the phase has wrapped. Mix 0 leaves only the first oscillator audible.
    auto out = runSource (sampleRate, 44100 + 1, 512, [] (auto& source)
    {
        source.setShape (ombrixal::ModulationSource::sinePair);
        source.setRate1 (1.0f);
        source.setRate2 (1.0f);
        source.setMix (0.0f);
    });
    // Sample i is taken at phase (i + 1) * w, so a quarter cycle, 11025 steps, is found at index
    // 11024 and the full cycle at index 44099.
    EXPECT_FLOAT_EQ (out.getSample (0, 0), (float) std::sin (w));                        // advanced before use
    EXPECT_NEAR (out.getSample (0, 11024), 1.0f, 1e-6f);                                 // a quarter cycle
    EXPECT_NEAR (out.getSample (0, 44099), 0.0f, 1e-6f);                                 // one full cycle
    EXPECT_FLOAT_EQ (out.getSample (0, 44100), out.getSample (0, 0));

    // 441 samples at 100 Hz are exactly one triangle cycle.
    out = runSource (sampleRate, 441, 512, [] (auto& source)
    {
        source.setShape (ombrixal::ModulationSource::trianglePair);
        source.setRate1 (100.0f);
        source.setRate2 (0.0f);
        source.setMix (0.0f);
    });
    // The phase step per sample. The first half of the triangle rises as 2 * phase / pi - 1, so
    // the first value is about -0.991.
    const float p = (float) (100.0 * w);
    EXPECT_FLOAT_EQ (out.getSample (0, 0), 2.0f * (p / juce::MathConstants<float>::pi) - 1.0f);
    // The peak falls between samples: pi lies 220.5 steps in, and index 219 is step 220 with a
    // value near 0.995, hence the wide tolerance.
    EXPECT_NEAR (out.getSample (0, 219), 1.0f, 0.01f);                                   // +1 at phase pi
    EXPECT_NEAR (out.getSample (0, 440), -1.0f, 1e-4f);

    // Mix 1 selects the second oscillator, whose rate of 0 keeps it at phase 0. The first one runs
    // at 100 Hz, so any leak of it into the mix would break the exact comparison with -1.
    out = runSource (sampleRate, 256, 512, [] (auto& source)
    {
        source.setShape (ombrixal::ModulationSource::trianglePair);
        source.setRate1 (100.0f);
        source.setRate2 (0.0f);
        source.setMix (1.0f);
    });

    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (out.getSample (0, i), -1.0f);
}

TEST (ModulationSource, RandomGlideStartsFromTheBottomAndStaysInRange)
{
    const auto out = runSource (44100.0, 44100, 512, [] (auto& source)
    {
        source.setShape (ombrixal::ModulationSource::randomGlide);
        source.setRate1 (0.5f);
        source.setRate2 (20.0f);
        source.setMix (1.0f);
        source.setGlide (0.0f);
    });

    // The glide starts at 0 (-1 before the low-pass), so the first filtered value sits just above -1.
    EXPECT_LT (out.getSample (0, 0), 0.0f);
    EXPECT_GT (out.getSample (0, 0), -1.0f);

    const auto range = juce::FloatVectorOperations::findMinAndMax (out.getReadPointer (0), 44100);
    // The limits leave 0.05 beyond the nominal -1..1 for a small overshoot, while the length check
    // below rejects an output that hardly moves.
    EXPECT_GE (range.getStart(), -1.05f);
    EXPECT_LE (range.getEnd(), 1.05f);
    EXPECT_GT (range.getLength(), 0.1f);
}

TEST (ModulationSource, RandomGlideKeepsMovingWhenRatesGiveSegmentsShorterThanOneSampleOrNone)
{
    // The first two rates exceed the sample rate, 100000 Hz by about 2.3 times, so more than one
    // segment falls within a sample. Rate 0 has no segment end at all and only has to stay finite.
    for (const float rate : { 100000.0f, 44100.0f * 3.0f, 0.0f })
    {
        const auto out = runSource (44100.0, 44100, 256, [rate] (auto& source)
        {
            source.setShape (ombrixal::ModulationSource::randomGlide);
            source.setRate1 (rate);
            source.setRate2 (rate);
            source.setMix (1.0f);
            source.setGlide (1.0f);
        });

        ASSERT_TRUE (test::allFinite (out, 44100)) << rate;

        if (rate > 0.0f)
        {
            // New targets are drawn every sample: the filtered walk keeps changing to the end.
            const auto late = juce::FloatVectorOperations::findMinAndMax (out.getReadPointer (0, 40000), 4100);
            EXPECT_GT (late.getLength(), 0.0f) << rate;
        }
    }
}

//==============================================================================
TEST (ModulatedDelay, DepthZeroDelaysByTheBaseTimeAndMixZeroPassesTheInput)
{
    constexpr double sampleRate = 48000.0;
    const auto input = test::sine (1000.0, sampleRate, 4096);

    for (const float mix : { 1.0f, 0.0f })
    {
        // A new delay for each mix value, so the second run starts with an empty line.
        ombrixal::ModulatedDelay delay (1.0f);
        delay.prepare ({ sampleRate, 2, 512 });
        // 65536 is 2^16, the first power of two that holds the 48000 samples of one second at this
        // rate.
        EXPECT_EQ (delay.getBufferSize(), 65536);

        // The delay works in place, so the untouched input is kept for the comparison.
        auto buffer = input;

        for (int start = 0; start < 4096; start += 512)
        {
            delay.setDelayTime (0.001f);
            delay.setDepth (0.0f);
            delay.setFeedback (0.0f);
            delay.setMix (mix);
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, start, 512);
            delay.process (block, test::contextFor (512));
        }

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 4096; ++i)
            {
                // 0.001 s at 48 kHz is 48 samples. Until then the wet signal is 0 because the line
                // is still empty; with mix 0 the dry input must pass without any delay.
                const float expected = mix == 0.0f ? input.getSample (c, i) : (i >= 48 ? input.getSample (c, i - 48) : 0.0f);
                ASSERT_NEAR (buffer.getSample (c, i), expected, 1e-4f) << "mix " << mix << " channel " << c << " sample " << i;
            }
    }
}

TEST (ModulatedDelay, InvertedRightChannelReadsAtTheOtherEndOfTheSweep)
{
    constexpr double sampleRate = 48000.0;
    ombrixal::ModulatedDelay delay (1.0f);
    delay.prepare ({ sampleRate, 2, 1024 });

    // A click on both channels; the control value -1 puts channel 0 at dt and channel 1 at dt + dp.
    juce::AudioBuffer<float> buffer (2, 1024);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    buffer.setSample (1, 0, 1.0f);
    // The control signal is written into the delay's own buffer before process. Only channel 0 is
    // filled; the inverted right reading is derived from it.
    juce::FloatVectorOperations::fill (delay.getModulationBuffer().getWritePointer (0), -1.0f, 1024);

    delay.setDelayTime (0.001f);
    delay.setDepth (0.002f);
    // Fully wet, so the dry click at index 0 cannot be taken for the delayed peak.
    delay.setMix (1.0f);
    delay.setInvertRight (true);
    delay.process (buffer, test::contextFor (1024));

    auto peakAt = [&] (int channel)
    {
        // Compares magnitudes, so a delayed click of either sign is found; of equal values the
        // first one counts.
        const float* data = buffer.getReadPointer (channel);
        return (int) (std::max_element (data, data + 1024, [] (float a, float b) { return std::abs (a) < std::abs (b); }) - data);
    };

    // Left reads at 0.001 s, 48 samples; right at 0.001 + 0.002 s, 144 samples.
    EXPECT_EQ (peakAt (0), 48);
    EXPECT_EQ (peakAt (1), 144);
}
