// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dsp/LadderFilter.h"
#include "support/SampleFixtures.h"

#include <gtest/gtest.h>

namespace
{
using ombrixal::LadderFilter;

struct ResponseCase { int type; int slope; float cutoffHz; double hz; double expectedDb; double tolDb; };

// Gain in dB of a sine through the filter, measured over the second half (after the transient).
double responseDb (LadderFilter& filter, double hz, double sampleRate = 44100.0, juce::AudioBuffer<float>* modulation = nullptr)
{
    const int frames = (int) sampleRate;
    auto signal = test::sineBuffer (hz, sampleRate, frames, 2);
    const float inputRms = signal.getRMSLevel (0, frames / 2, frames / 2);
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
    return juce::Decibels::gainToDecibels ((double) outputRms / inputRms, -400.0);
}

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
    EXPECT_GT (responseDb (resonant, 1000.0), responseDb (flat, 1000.0) + 6.0);
}

TEST (LadderFilter, CutoffStaysBelowHalfTheSampleRate)
{
    // At 22.05 kHz a 22 kHz cutoff, set or modulated, is above Nyquist: it must be limited, not blow up.
    for (bool modulated : { false, true })
    {
        auto filter = makeFilter (0, 1, modulated ? 20.0f : 22000.0f, 0.95f, 22050.0);
        juce::AudioBuffer<float> modulation (1, 512);
        juce::FloatVectorOperations::fill (modulation.getWritePointer (0), 20000.0f, 512);
        filter.setParameter (LadderFilter::envelopeAmountParameter, 1.0f);

        const double db = responseDb (filter, 1000.0, 22050.0, modulated ? &modulation : nullptr);
        EXPECT_TRUE (std::isfinite (db));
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
    const double atTwenty = responseDb (reference, 40.0);
    EXPECT_NEAR (responseDb (modulated, 40.0, 44100.0, &zeros), atTwenty, 0.05);
    EXPECT_GT (responseDb (plain, 40.0), atTwenty + 0.5);
}
