// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dsp/DryWetMixer.h"
#include "engine/dsp/FixedDelay.h"
#include "engine/dsp/GainStage.h"
#include "engine/dsp/ImpulseFade.h"
#include "engine/dsp/PitchFunctions.h"

#include <gtest/gtest.h>

using namespace ombrixal;

namespace
{
// Drains the smoother to count its steps, so the ramp is used up afterwards and the value has
// settled. A smoother without a ramp gives 0.
int countRampSteps (LinearSmoother& smoother)
{
    int steps = 0;
    while (smoother.isSmoothing())
    {
        smoother.getNextValue();
        ++steps;
    }
    return steps;
}

// Each parameter pairs a sample rate with the number of steps expected at that rate.
class SmootherRampLength : public ::testing::TestWithParam<std::pair<double, int>> {};

TEST_P (SmootherRampLength, IsTruncatedFromSinglePrecisionSeconds)
{
    const auto [rate, expected] = GetParam();
    LinearSmoother smoother;
    smoother.prepare ({ rate, 2, 512 });
    // The first target after prepare is taken as a jump, so a second one is needed to get a ramp
    // to count.
    smoother.setTarget (0.5f);
    smoother.setTarget (1.0f);
    EXPECT_EQ (countRampSteps (smoother), expected);
}

// The counts fit a ramp of 0.015 s held as a float, which lies slightly below 0.015. At 48 kHz the
// product is 719.99998, so truncation gives 719 where double precision seconds would give 720.
INSTANTIATE_TEST_SUITE_P (Rates, SmootherRampLength, ::testing::Values (
    std::make_pair (44100.0, 661), std::make_pair (48000.0, 719), std::make_pair (96000.0, 1439)));

TEST (LinearSmoother, FirstTargetJumpsThenRampsAndLands)
{
    LinearSmoother smoother;
    smoother.prepare ({ 44100.0, 2, 512 });
    smoother.setTarget (0.5f);
    EXPECT_EQ (smoother.getNextValue(), 0.5f);
    // The jump itself counts as a movement, although no ramp ran. The next value repeats 0.5 and
    // must clear the flag.
    EXPECT_TRUE (smoother.hasMoved());
    EXPECT_EQ (smoother.getNextValue(), 0.5f);
    EXPECT_FALSE (smoother.hasMoved());

    smoother.setTarget (1.0f);
    const float step = 0.5f / 661.0f;
    EXPECT_NEAR (smoother.getNextValue(), 0.5f + step, 1e-7f);

    // Starts at 1 because one value of the ramp was already taken above, which makes 661 in total.
    // The sum of 661 float steps may miss the target by a rounding error, so exact equality is
    // only asked of the value after it.
    for (int i = 1; i < 661; ++i)
        smoother.getNextValue();

    EXPECT_NEAR (smoother.getCurrentValue(), 1.0f, 1e-5f);
    EXPECT_EQ (smoother.getNextValue(), 1.0f);   // exactly the target at value N + 1
}

TEST (LinearSmoother, SameTargetKeepsTheRampAndNewTargetRestartsFromCurrent)
{
    LinearSmoother smoother;
    smoother.prepare ({ 44100.0, 2, 512 });
    smoother.setTarget (0.0f);
    smoother.setTarget (1.0f);

    for (int i = 0; i < 100; ++i)
        smoother.getNextValue();

    // Repeating the running target must not restart the ramp: 661 steps less the 100 taken leaves
    // 561.
    smoother.setTarget (1.0f);
    EXPECT_EQ (smoother.getStepsLeft(), 561);

    const float current = smoother.getCurrentValue();
    smoother.setTarget (0.0f);
    EXPECT_EQ (smoother.getStepsLeft(), 661);
    // The new ramp covers the distance from the current value, about 100 / 661 = 0.151, down to 0
    // in a full 661 steps, so one step is current / 661. Starting from the old target instead
    // would cause a jump.
    EXPECT_NEAR (smoother.getNextValue(), current - current / 661.0f, 1e-6f);
}

TEST (LinearSmoother, ZeroRampReturnsEachTargetAtOnce)
{
    LinearSmoother smoother;
    smoother.setRampSeconds (0.0f);
    smoother.prepare ({ 44100.0, 2, 512 });
    smoother.setTarget (0.2f);
    smoother.getNextValue();
    // The first target would jump with any ramp length, so only this second one shows the effect
    // of the zero ramp.
    smoother.setTarget (0.9f);
    EXPECT_EQ (smoother.getNextValue(), 0.9f);
}

TEST (GainStage, DecibelsToFactor)
{
    EXPECT_NEAR (GainStage::decibelsToGain (-6.0f), 0.501187f, 1e-6f);
    // At -100 dB and below the factor is exactly zero, not the tiny 1e-5 of the formula. Just
    // above the floor, -99.9 dB still follows 10^(dB / 20).
    EXPECT_EQ (GainStage::decibelsToGain (-100.0f), 0.0f);
    EXPECT_EQ (GainStage::decibelsToGain (-140.0f), 0.0f);
    EXPECT_NEAR (GainStage::decibelsToGain (-99.9f), 1.0116e-5f, 1e-8f);

    GainStage gain;
    gain.prepare ({ 44100.0, 1, 4 });
    gain.setParameter (0, -6.0f);
    gain.setParameter (7, 12.0f);   // ignored
    juce::AudioBuffer<float> block (1, 4);
    block.clear();
    // The pulse is in the last of four samples. A ramp of several hundred steps from unity would
    // hardly have moved by then, so the expected factor also proves that the first gain applies
    // without a ramp.
    block.setSample (0, 3, 1.0f);
    ProcessContext context;
    context.numSamples = 4;
    gain.process (block, context);
    EXPECT_NEAR (block.getSample (0, 3), 0.501187f, 1e-6f);
}

TEST (FixedDelay, LineSizesAndDelayOfTheMaximum)
{
    // The line length is the next power of two strictly above the maximum. That is why 4096 gives
    // 8192: a line of 4096 could not hold the newest sample together with one 4096 frames old.
    for (auto [maximum, size] : { std::make_pair (44100, 65536), std::make_pair (4096, 8192) })
    {
        FixedDelay delay (maximum);
        delay.prepare ({ 48000.0, 2, 64 });
        EXPECT_EQ (delay.getBufferSize(), size);
    }

    FixedDelay delay (4096);
    delay.prepare ({ 48000.0, 1, 8192 });
    delay.setDelay (5000);   // limited to the maximum
    EXPECT_EQ (delay.getDelay(), 4096);

    juce::AudioBuffer<float> block (1, 8192);
    // Frame i holds i + 1, so each output value names the frame it came from and zero can only
    // mean silence. With a delay of 4096, frame 8191 returns input frame 4095, whose value is
    // 4096.
    for (int i = 0; i < 8192; ++i)
        block.setSample (0, i, (float) (i + 1));

    ProcessContext context;
    context.numSamples = 8192;
    delay.process (block, context);
    EXPECT_EQ (block.getSample (0, 4095), 0.0f);
    EXPECT_EQ (block.getSample (0, 4096), 1.0f);
    EXPECT_EQ (block.getSample (0, 8191), 4096.0f);
}

TEST (FixedDelay, ZeroPassesThroughAndAChangeStartsFromSilence)
{
    FixedDelay delay (100);
    delay.prepare ({ 48000.0, 2, 16 });
    juce::AudioBuffer<float> block (2, 16);
    ProcessContext context;
    context.numSamples = 16;

    block.clear();
    block.setSample (1, 3, 0.7f);
    // No delay has been set yet, so this runs with the initial delay of zero, which must pass the
    // block unchanged.
    delay.process (block, context);
    EXPECT_EQ (block.getSample (1, 3), 0.7f);

    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (block.getWritePointer (c), 1.0f, 16);

    delay.process (block, context);   // fills the line with ones
    // The line now holds ones from the previous block. Reading them after the change would put
    // ones in the first ten frames, so the old history must not be heard; frame 10 is then the
    // first frame of the new block.
    delay.setDelay (10);
    delay.process (block, context);

    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (block.getSample (0, i), 0.0f) << i;
    EXPECT_EQ (block.getSample (0, 10), 1.0f);
}

TEST (DryWetMixer, EndsGiveEitherInputExactly)
{
    juce::AudioBuffer<float> dry (2, 8), wet (2, 8), out (2, 8);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 8; ++i)
        {
            // The two inputs differ in sign and slope, and the wet one also depends on the
            // channel, so swapped inputs or swapped wet channels would show.
            dry.setSample (c, i, 0.1f * (float) (i + 1));
            wet.setSample (c, i, -0.3f * (float) (i + c));
        }

    ProcessContext context;
    context.numSamples = 8;

    for (float share : { 0.0f, 1.0f })
    {
        DryWetMixer mixer;
        mixer.prepare ({ 44100.0, 2, 8 });
        mixer.setMix (share);
        mixer.process (out, dry, wet, context);

        // Compared without a tolerance from frame 0: the input with no share must add nothing, and
        // the first mix must apply without a ramp.
        const auto& expected = share == 0.0f ? dry : wet;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ (out.getSample (c, i), expected.getSample (c, i));
    }
}

TEST (ImpulseFade, FollowsTheCurveAndHoldsTheEnd)
{
    juce::AudioBuffer<float> ones (1, 1500);
    juce::FloatVectorOperations::fill (ones.getWritePointer (0), 1.0f, 1500);

    ImpulseFade fade;
    fade.setup (1.0f, 0.125f, -5.0f, 1000);
    auto curved = ones;
    fade.apply (curved, 1500);

    // The curve is 1 + k (1 - exp (-5 t / 1000)), where k scales it to land on 0.125 at t = 1000.
    // Halfway, at frame 500, the gain is already about 0.191, because most of the fall comes
    // early.
    const double k = -0.875 / (1.0 - std::exp (-5.0));
    EXPECT_NEAR (curved.getSample (0, 500), 1.0 + k * (1.0 - std::exp (-2.5)), 1e-4);
    EXPECT_NEAR (curved.getSample (0, 1000), 0.125f, 1e-4f);
    EXPECT_NEAR (curved.getSample (0, 1499), 0.125f, 1e-4f);

    // A curve of 0 would turn the exponential formula into 0 / 0, so it has to give a straight
    // line: a quarter of the way from 1 to 0 is 0.75.
    fade.setup (1.0f, 0.0f, 0.0f, 1000);
    auto straight = ones;
    fade.apply (straight, 1500);
    EXPECT_NEAR (straight.getSample (0, 250), 0.75f, 1e-5f);

    // With no length there is nothing to fade over, and the gain stays at the start value of 0.5
    // instead of going to the end value of 0.
    fade.setup (0.5f, 0.0f, -3.0f, 0);
    auto held = ones;
    fade.apply (held, 1500);
    EXPECT_EQ (held.getSample (0, 1499), 0.5f);
}

TEST (PitchFunctions, RatiosAndSnapping)
{
    EXPECT_FLOAT_EQ (semitonesToRatio (12.0f), 2.0f);
    EXPECT_FLOAT_EQ (semitonesToRatio (-12.0f), 0.5f);
    // Twelve semitones tracked by half are six, and 2^(6 / 12) is the square root of 2.
    EXPECT_FLOAT_EQ (keyTrackRatio (60.0f, 72.0f, 0.5f), std::sqrt (2.0f));
    EXPECT_EQ (snapToZero (1e-16), 0.0);
    // Huge values and NaN are cleared like tiny ones, so one bad value cannot stay in a feedback
    // path that uses this.
    EXPECT_EQ (snapToZero (1e16), 0.0);
    EXPECT_EQ (snapToZero (std::nan ("")), 0.0);
    EXPECT_EQ (snapToZero (0.25), 0.25);
    // Note 81 is twelve semitones above note 69, which is tuned to 440 Hz.
    EXPECT_FLOAT_EQ (noteToFrequency (81.0f), 880.0f);
}
} // namespace
