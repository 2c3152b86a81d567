// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dsp/LadderFilter.h"
#include "support/SampleFixtures.h"

#include <gtest/gtest.h>

namespace
{
using ombrixal::LadderFilter;

// Type 0 is low-pass, 1 high-pass and 2 band-pass; slope 0 is 12 dB and 1 is 24 dB per octave. The
// level is expected at hz, with the filter set to cutoffHz.
struct ResponseCase { int type; int slope; float cutoffHz; double hz; double expectedDb; double tolDb; };

// Gain in dB of a sine through the filter, measured over the second half (after the transient).
double responseDb (LadderFilter& filter, double hz, double sampleRate = 44100.0, juce::AudioBuffer<float>* modulation = nullptr)
{
    const int frames = (int) sampleRate;
    auto signal = test::sineBuffer (hz, sampleRate, frames, 2);
    // Measured first, because the filter overwrites the signal in place.
    const float inputRms = signal.getRMSLevel (0, frames / 2, frames / 2);
    // Set on each call, null included, so that a buffer from an earlier measurement does not stay
    // in effect.
    filter.setModulationBuffer (modulation);

    for (int start = 0; start < frames; start += 512)
    {
        const int n = juce::jmin (512, frames - start);
        juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), 2, start, n);
        ombrixal::ProcessContext context;
        context.numSamples = n;
        filter.process (block, context);
    }

    const float outputRms = signal.getRMSLevel (0, frames / 2, frames / 2);
    EXPECT_EQ (signal.getRMSLevel (1, frames / 2, frames / 2), outputRms);   // both channels alike
    // The floor of -400 dB keeps the result finite for a silent output and lies below the -300 dB
    // that the silence test asks for.
    return juce::Decibels::gainToDecibels ((double) outputRms / inputRms, -400.0);
}

// Prepares the filter before setting its parameters. Without resonance the four stages have no
// feedback, so their levels in dB simply add up, which the expected values of LadderResponse rely
// on.
LadderFilter makeFilter (int type, int slope, float cutoffHz, float resonance = 0.0f, double sampleRate = 44100.0)
{
    LadderFilter filter;
    filter.prepare ({ sampleRate, 2, 512 });
    filter.setParameter (LadderFilter::typeParameter, (float) type);
    filter.setParameter (LadderFilter::slopeParameter, (float) slope);
    filter.setParameter (LadderFilter::cutoffParameter, cutoffHz);
    filter.setParameter (LadderFilter::resonanceParameter, resonance);
    return filter;
}
} // namespace

class LadderResponse : public ::testing::TestWithParam<ResponseCase> {};

TEST_P (LadderResponse, MatchesTheDesign)
{
    const auto c = GetParam();
    auto filter = makeFilter (c.type, c.slope, c.cutoffHz);
    EXPECT_NEAR (responseDb (filter, c.hz), c.expectedDb, c.tolDb);
}

// One stage is 3.01 dB down at its cutoff, so four give -12.04 dB and two give -6.02 dB. A decade
// below the cutoff, a high-pass stage gives 10 log (1 / 101) = -20.04 dB, which makes -80.2 dB for
// four.
INSTANTIATE_TEST_SUITE_P (TypesAndSlopes, LadderResponse, ::testing::Values (
    ResponseCase { 1, 1, 1000.0f, 1000.0, -12.04, 0.1 },   // 24 dB high-pass at its cutoff
    ResponseCase { 1, 1, 1000.0f, 100.0, -80.2, 1.0 },     // a decade below
    ResponseCase { 1, 1, 1000.0f, 8000.0, -0.21, 0.05 },  // four stages of 10 log (64 / 65)
    ResponseCase { 1, 0, 1000.0f, 1000.0, -6.02, 0.1 },    // 12 dB high-pass
    ResponseCase { 1, 0, 1000.0f, 100.0, -40.1, 0.5 },
    ResponseCase { 0, 1, 1000.0f, 1000.0, -12.04, 0.1 },   // 24 dB low-pass
    ResponseCase { 0, 0, 1000.0f, 1000.0, -6.02, 0.1 },
    ResponseCase { 0, 1, 1000.0f, 100.0, -0.17, 0.05 },
    ResponseCase { 2, 0, 1000.0f, 1000.0, -6.02, 0.1 },    // band-pass
    ResponseCase { 2, 1, 1000.0f, 1000.0, -12.04, 0.1 }));

TEST (LadderFilter, TypeOrSlopeOutsideTheTableSilences)
{
    // Covers a type past the end, a slope past the end and a negative type, each with the other
    // value valid.
    for (auto [type, slope] : { std::pair { 3, 1 }, std::pair { 0, 2 }, std::pair { -1, 0 } })
    {
        auto filter = makeFilter (type, slope, 1000.0f);
        EXPECT_LT (responseDb (filter, 500.0), -300.0) << type << " " << slope;
    }
}

TEST (LadderFilter, ResonanceLiftsTheCutoffAndStaysStable)
{
    auto flat = makeFilter (0, 1, 1000.0f, 0.0f);
    auto resonant = makeFilter (0, 1, 1000.0f, 0.95f);
    // Without resonance the cutoff lies at -12 dB, so the resonant filter must come out above -6
    // dB there. A filter that ran away to infinity or NaN would be a different failure, tested
    // below.
    EXPECT_GT (responseDb (resonant, 1000.0), responseDb (flat, 1000.0) + 6.0);
}

TEST (LadderFilter, CutoffStaysBelowHalfTheSampleRate)
{
    // At 22.05 kHz a 22 kHz cutoff, set or modulated, is above Nyquist: it must be limited, not blow up.
    for (bool modulated : { false, true })
    {
        // Nyquist is 11025 Hz here. One pass sets 22000 Hz directly; the other sets only 20 Hz and
        // reaches 20020 Hz through the buffer, so both ways to the cutoff are tested.
        auto filter = makeFilter (0, 1, modulated ? 20.0f : 22000.0f, 0.95f, 22050.0);
        juce::AudioBuffer<float> modulation (1, 512);
        juce::FloatVectorOperations::fill (modulation.getWritePointer (0), 20000.0f, 512);
        filter.setParameter (LadderFilter::envelopeAmountParameter, 1.0f);

        const double db = responseDb (filter, 1000.0, 22050.0, modulated ? &modulation : nullptr);
        EXPECT_TRUE (std::isfinite (db));
        // The tone of 1 kHz lies far below the limited cutoff and should pass nearly unchanged
        // even with strong resonance.
        EXPECT_NEAR (db, 0.0, 3.0) << modulated;
    }
}

TEST (LadderFilter, ModulationOfZerosStillLimitsTheCutoffTo20Hz)
{
    // Cutoff 5 Hz with a zero modulation buffer acts as 20 Hz; without the buffer as 5 Hz.
    juce::AudioBuffer<float> zeros (1, 512);
    zeros.clear();
    auto modulated = makeFilter (1, 0, 5.0f);
    auto plain = makeFilter (1, 0, 5.0f);
    auto reference = makeFilter (1, 0, 20.0f);
    // A tone of 40 Hz separates the two cutoffs: the two high-pass stages take off about 1.9 dB at
    // 20 Hz but only 0.1 dB at 5 Hz, well over the 0.5 dB asked for below.
    const double atTwenty = responseDb (reference, 40.0);
    EXPECT_NEAR (responseDb (modulated, 40.0, 44100.0, &zeros), atTwenty, 0.05);
    EXPECT_GT (responseDb (plain, 40.0), atTwenty + 0.5);
}

namespace
{
// The ladder written out stage by stage, one sample at a time, with the library tangent.
struct StageByStageLadder
{
    // Weights for the ladder input and the four stage outputs, in that order. The states below are
    // kept for three channels of four stages.
    std::array<double, 5> taps {};
    std::array<std::array<double, 4>, 3> states {};
    double sampleRate = 48000.0;

    float process (int channel, float input, float cutoffHz, double k)
    {
        // Keeps the tangent finite and positive, as it has a pole at half the sample rate. At 48
        // kHz the limit is 23520 Hz.
        const double fc = juce::jmin ((double) cutoffHz, 0.49 * sampleRate);
        const double g = std::tan (juce::MathConstants<double>::pi * fc / sampleRate);
        // Both coefficients are rounded to float and widened again, while the sums run in double.
        // The comparison below allows only about 1e-6, so a change of precision here can matter.
        const double G = (float) (g / (1.0 + g)), h = (float) (1.0 / (1.0 + g));
        const float Gf = (float) G;
        const double G4 = (double) (Gf * Gf * Gf * Gf);
        auto& s = states[(size_t) channel];
        // The part of the fourth output that comes from the stored states alone. Each state passes
        // its own stage with h and every later stage with G, so the first one is scaled by G * G *
        // G * h.
        const double S = G * G * G * h * s[0] + G * G * h * s[1] + G * h * s[2] + h * s[3];
        // Solves the feedback without a delay: u = input (1 + k) - k y4 and y4 = G4 u + S give
        // this quotient. The factor 1 + k on the input keeps the gain at 0 Hz at one for any
        // resonance.
        const double u = ((double) input * (1.0 + k) - k * S) / (1.0 + k * G4);
        std::array<double, 5> y { u, 0, 0, 0, 0 };

        for (size_t stage = 0; stage < 4; ++stage)
        {
            // A trapezoidal one-pole low-pass. The output is v plus the old state and the new
            // state is the output plus v, so the output has to be computed before the state is
            // replaced.
            const double v = (y[stage] - s[stage]) * G;
            y[stage + 1] = v + s[stage];
            s[stage] = y[stage + 1] + v;
        }

        double out = 0.0;
        // The taps form the filter type from low-pass outputs. Weights of 0, 0, 0, 0, 1 give a 24
        // dB low-pass, and 1, -4, 6, -4, 1 a 24 dB high-pass.
        for (size_t t = 0; t < 5; ++t)
            out += taps[t] * y[t];
        return (float) out;
    }
};
} // namespace

TEST (LadderFilter, MatchesTheStageByStageLadderWithinFloatRounding)
{
    // Every type and slope, three channels (a pair and a single), resonance 0.95, the cutoff swept by the modulation
    // buffer over most of the range on every sample.
    constexpr int frames = 4096;
    constexpr float resonance = 0.95f, amount = 0.9f, cutoff = 30.0f;
    juce::Random random (7);

    for (int type = 0; type < 3; ++type)
    {
        for (int slope = 0; slope < 2; ++slope)
        {
            LadderFilter filter;
            filter.prepare ({ 48000.0, 3, frames });
            filter.setParameter (LadderFilter::typeParameter, (float) type);
            filter.setParameter (LadderFilter::slopeParameter, (float) slope);
            filter.setParameter (LadderFilter::cutoffParameter, cutoff);
            filter.setParameter (LadderFilter::resonanceParameter, resonance);
            filter.setParameter (LadderFilter::envelopeAmountParameter, amount);

            StageByStageLadder reference;
            // Taken after type and slope are set. The reference shares the weights with the
            // filter, so this test checks the recursion; the weights themselves are covered by
            // LadderResponse.
            reference.taps = filter.getTapWeights();

            juce::AudioBuffer<float> signal (3, frames), modulation (1, frames);
            for (int i = 0; i < frames; ++i)
            {
                modulation.setSample (0, i, 20000.0f * (float) (0.5 + 0.5 * std::sin (i * 0.003)));
                for (int c = 0; c < 3; ++c)
                    signal.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
            }

            // The reference reads the untouched signal, so it has to run before the filter, which
            // works in place.
            auto expected = signal;
            for (int i = 0; i < frames; ++i)
            {
                // With this sweep the cutoff runs from 30 Hz to 20000 * 0.9 + 30 = 18030 Hz, so
                // neither limit is reached.
                const float fc = juce::jlimit (20.0f, 22000.0f, modulation.getSample (0, i) * amount + cutoff);
                // Resonance 0.95 becomes a feedback of 3.8, close to the 4 at which a four-stage
                // ladder starts to oscillate, where rounding errors die away slowly.
                for (int c = 0; c < 3; ++c)
                    expected.setSample (c, i, reference.process (c, signal.getSample (c, i), fc, 4.0 * (double) resonance));
            }

            // Like the voice, the owner refills the modulation buffer for every block.
            juce::AudioBuffer<float> blockModulation (1, 500);
            filter.setModulationBuffer (&blockModulation);
            for (int start = 0; start < frames; start += 500)
            {
                const int n = juce::jmin (500, frames - start);
                // Frame 0 of the block buffer must belong to frame 0 of the block, so the matching
                // stretch is copied each time. The last block has 96 frames and leaves the rest of
                // the buffer stale.
                blockModulation.copyFrom (0, 0, modulation, 0, start, n);
                juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), 3, start, n);
                ombrixal::ProcessContext context;
                context.numSamples = n;
                filter.process (block, context);
            }

            float worst = 0.0f, peak = 0.0f;
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < frames; ++i)
                {
                    worst = juce::jmax (worst, std::abs (signal.getSample (c, i) - expected.getSample (c, i)));
                    peak = juce::jmax (peak, std::abs (expected.getSample (c, i)));
                }

            // The limit is absolute up to a peak of 1 and grows with the peak above that, since
            // float rounding errors scale with the level.
            EXPECT_LT (worst, 1.0e-6f * juce::jmax (1.0f, peak)) << type << " " << slope;
        }
    }
}
