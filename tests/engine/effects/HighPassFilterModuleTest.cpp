// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/mivo_HighPassFilterModule.h"
#include "support/ModuleHarness.h"
#include "support/SampleFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Plays one second of a stereo sine through the module and returns the gain in dB over the second
// half, so the settling of the filter and any state left by an earlier call stay out of the
// figure. At 100 Hz that half holds 50 whole cycles.
double moduleResponseDb (mivo::mivo_HighPassFilterModule& module, double hz)
{
    const int frames = 44100;
    auto signal = test::sineBuffer (hz, 44100.0, frames, 2);
    // The blocks below are views into this same buffer, so the input level has to be read before
    // the loop overwrites it.
    const float inputRms = signal.getRMSLevel (0, frames / 2, frames / 2);

    for (int start = 0; start < frames; start += 512)
    {
        // 44100 is not a multiple of 512, so after 86 full blocks the last one has 68 samples.
        juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), 2, start, juce::jmin (512, frames - start));
        ombrixal::ProcessContext context;
        context.numSamples = block.getNumSamples();
        module.process (block, context);
    }

    // A silent output gives -400 dB instead of minus infinity.
    return juce::Decibels::gainToDecibels ((double) signal.getRMSLevel (1, frames / 2, frames / 2) / inputRms, -400.0);
}
} // namespace

TEST (HighPassFilterModule, ParametersMatchTheTable)
{
    mivo::mivo_HighPassFilterModule module;
    test::ModuleHarness harness (module);

    const test::ParameterRow rows[] = {
        { "HPFActive", "Active", 0.0f, 1.0f, 0.0f, "Off" },
        { "HPFCutoff", "Cutoff", 10.0f, 22000.0f, 10.0f, "10 Hz" },
        { "HPFQ", "Q", 0.0f, 1.0f, 0.0f, "0 %" },
        { "HPFSlope", "Slope", 0.0f, 1.0f, 0.0f, "12dB" } };
    test::expectParameterTable (harness, rows);

    EXPECT_EQ (harness.text (1, harness.valueAt (1, 0.5f)), "697 Hz");   // fifth power: 10 + 21990 / 32
    EXPECT_EQ (harness.text (2, 0.5f), "50 %");
    EXPECT_EQ (harness.text (3, 1.0f), "24dB");
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (harness.getParameters()[0].get()), nullptr);
}

TEST (HighPassFilterModule, DefaultsPassTheBandAnd24dBAt1kHzCuts100HzBy80dB)
{
    mivo::mivo_HighPassFilterModule module;
    test::ModuleHarness harness (module);
    module.prepare ({ 44100.0, 2, 512 });
    EXPECT_NEAR (moduleResponseDb (module, 100.0), -0.09, 0.02);   // 10 Hz, 12 dB: two stages of 10 log (100 / 101)
    EXPECT_NEAR (moduleResponseDb (module, 1000.0), 0.0, 0.01);

    mivo::mivo_HighPassFilterModule steep;
    test::ModuleHarness steepHarness (steep);
    steep.prepare ({ 44100.0, 2, 512 });
    steepHarness.set (mivo::mivo_HighPassFilterModule::cutoffIndex, 1000.0f);
    steepHarness.set (mivo::mivo_HighPassFilterModule::slopeIndex, 1.0f);
    // At a tenth of the cutoff 10 log (1 / 101) is -20.04 dB, and four times that is -80.2 dB.
    EXPECT_NEAR (moduleResponseDb (steep, 100.0), -80.2, 1.0);
}
