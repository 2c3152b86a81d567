// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/EffectsTestSupport.h"
#include "engine/effects/mivo_EQModule.h"
#include "engine/effects/mivo_MovementModule.h"
#include "engine/effects/mivo_PeakMeterModule.h"

#include <gtest/gtest.h>

#include <thread>

//==============================================================================
TEST (MovementModule, DepthZeroIsExactlyAOneSampleDelayInEitherMode)
{
    // Both modes must give the same result, because without depth there is nothing left for a mode
    // to modulate.
    for (const int mode : { mivo::mivo_MovementModule::randomMode, mivo::mivo_MovementModule::fixedMode })
    {
        mivo::mivo_MovementModule movement ("Movement", "Movement");
        test::ModuleParameters parameters (movement);
        parameters.set (mivo::mivo_MovementModule::mode, (float) mode);
        // A rate above zero, so that a modulation that ignored the depth would show in the output.
        parameters.set (mivo::mivo_MovementModule::rate, 1.5f);
        test::prepare (movement, 44100.0, 512);

        // Noise differs from sample to sample, so a delay of the wrong length or an interpolated
        // read would break the exact comparison below.
        const auto input = test::noise (2, 5000);
        auto buffer = input;
        test::render (movement, buffer, 512);

        for (int c = 0; c < 2; ++c)
        {
            // The first output sample comes from the still empty delay and must be exactly zero.
            ASSERT_EQ (buffer.getSample (c, 0), 0.0f);

            for (int i = 1; i < 5000; ++i)
                ASSERT_EQ (buffer.getSample (c, i), input.getSample (c, i - 1)) << mode << " " << c << " " << i;
        }
    }
}

// Checks the mapping by reading the settings back from the engine after one rendered block. Each
// case gets its own module, so no setting carries over from the case before.
TEST (MovementModule, TurnsDepthAndRateIntoTheEngineSettings)
{
    struct Case { int mode; float depth, rate; float rate1, rate2, mix, depthMs; };
    // The mode 0 rows fit rate1 = rate * (0.2 + 0.2 * depth) and rate2 = rate * (3.6 + 3.73 *
    // depth): depth 0.25 at rate 1 gives 0.25 and 4.5325. The mode 1 rows fit 0.6 and 11 times the
    // rate, whatever the depth. Depth in ms is 10 or 15 times the depth. The mix in mode 1 follows
    // an exponential curve, so half depth gives about 0.0089 and not half of 0.075.
    const Case cases[] = {
        { 0, 0.25f, 1.0f, 0.25f, 4.5325f, 0.0f, 2.5f },
        { 0, 1.0f, 1.0f, 0.4f, 7.33f, 0.99975f, 10.0f },
        { 1, 1.0f, 1.0f, 0.6f, 11.0f, 0.075f, 15.0f },
        { 1, 0.5f, 0.5f, 0.3f, 5.5f, 0.075f * (std::exp (2.0f) - 1.0f) / (std::exp (4.0f) - 1.0f), 7.5f },
        { 0, 0.0f, 1.5f, 0.3f, 5.4f, 0.0f, 0.0f } };

    for (const auto& c : cases)
    {
        mivo::mivo_MovementModule movement ("Movement", "Movement");
        test::ModuleParameters parameters (movement);
        parameters.set (mivo::mivo_MovementModule::mode, (float) c.mode);
        parameters.set (mivo::mivo_MovementModule::depth, c.depth);
        parameters.set (mivo::mivo_MovementModule::rate, c.rate);
        test::prepare (movement, 48000.0, 64);

        auto buffer = test::noise (2, 64);
        test::render (movement, buffer, 64);

        const auto& engine = movement.getEngine();
        EXPECT_NEAR (engine.getRate1(), c.rate1, 1e-5f) << c.mode << " " << c.depth;
        EXPECT_NEAR (engine.getRate2(), c.rate2, 1e-4f) << c.mode << " " << c.depth;
        EXPECT_NEAR (engine.getMix(), c.mix, 1e-5f) << c.mode << " " << c.depth;
        EXPECT_NEAR (engine.getDepthMs(), c.depthMs, 1e-5f) << c.mode << " " << c.depth;
        EXPECT_EQ (engine.getRandom(), c.mode == 0 ? 1 : 0);
        EXPECT_EQ (engine.getGlide(), 1.0f);
    }
}

//==============================================================================
struct EQFixture : ::testing::Test
{
    mivo::mivo_EQModule eq { "EQ", "EQ" };
    // Built from eq, so eq must stay declared before it.
    test::ModuleParameters parameters { eq };
};

TEST_F (EQFixture, AtZeroDecibelsPassesTheInput)
{
    // No gain is set first, so this also pins the default of all three gains to 0 dB.
    test::prepare (eq, 44100.0, 512);
    const auto input = test::noise (2, 8192);
    auto buffer = input;
    test::render (eq, buffer, 512);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 8192; ++i)
            ASSERT_NEAR (buffer.getSample (c, i), input.getSample (c, i), 1e-6f) << c << " " << i;
}

TEST_F (EQFixture, MinusTwentyOnTheMidBandGivesMinusTwentyDecibelsAt1kHz)
{
    parameters.set (mivo::mivo_EQModule::gain2, -20.0f);
    test::prepare (eq, 44100.0, 512);

    auto buffer = test::sine (1000.0, 44100.0, 44100);
    test::render (eq, buffer, 512);

    for (int c = 0; c < 2; ++c)
    {
        // The root of 0.5 is the RMS of a sine of amplitude 1. The measured half second holds 500
        // whole cycles of 1 kHz, so no partial cycle disturbs a tolerance as tight as 0.005 dB,
        // and the start of the filter is left out.
        const double db = 20.0 * std::log10 (test::rmsBetween (buffer, c, 22050, 44100) / std::sqrt (0.5));
        EXPECT_NEAR (db, -20.0, 0.005) << c;
    }
}

TEST_F (EQFixture, AGainChangeRampsOver661SamplesAt44100Hz)
{
    // The low shelf's low-pass output of a settled DC input is the input itself, so the output shows
    // the shelf gain sample by sample.
    test::prepare (eq, 44100.0, 2048);
    // One second of DC at 0 dB lets the filters settle, so that what moves in the second buffer is
    // the gain alone.
    juce::AudioBuffer<float> buffer (2, 44100);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 1.0f, 44100);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (1), 1.0f, 44100);
    test::render (eq, buffer, 2048);
    ASSERT_NEAR (buffer.getSample (0, 44099), 1.0f, 1e-6f);

    // Set after prepare and between two renders, so the running module has to ramp to the new
    // gain.
    parameters.set (mivo::mivo_EQModule::gain1, 20.0f);
    juce::AudioBuffer<float> ramp (2, 2048);
    juce::FloatVectorOperations::fill (ramp.getWritePointer (0), 1.0f, 2048);
    juce::FloatVectorOperations::fill (ramp.getWritePointer (1), 1.0f, 2048);
    test::render (eq, ramp, 2048);

    for (int i = 0; i < 661; ++i)
    {
        // The ramp is linear in dB and its first step is already in sample 0: 0.03 dB there, 10.02
        // dB at i = 330 and 20 dB, a factor of 10, at i = 660. One sample earlier it stands at
        // 19.97 dB or 9.965, which is why 9.97 separates the last two steps below.
        const double expectedDb = 20.0 * (i + 1) / 661.0;
        ASSERT_NEAR (20.0 * std::log10 (ramp.getSample (0, i)), expectedDb, 1e-3) << i;
    }

    // The 661st value ends the ramp (up to its rounding) and then holds.
    EXPECT_LT (ramp.getSample (0, 659), 9.97f);
    EXPECT_NEAR (ramp.getSample (0, 660), 10.0f, 1e-3f);
    // Exact equality: once the ramp has ended the gain may not drift, not even by rounding.
    EXPECT_EQ (ramp.getSample (0, 2047), ramp.getSample (0, 660));
}

TEST_F (EQFixture, FrequenciesStayBelowHalfTheRateAtLowHostRates)
{
    for (const double sampleRate : { 32000.0, 22050.0, 8000.0 })
    {
        // A new module for each rate, so no filter state or smoothed value carries over.
        mivo::mivo_EQModule band ("EQ", "EQ");
        test::ModuleParameters values (band);

        for (const size_t index : { mivo::mivo_EQModule::frequency1, mivo::mivo_EQModule::frequency2, mivo::mivo_EQModule::frequency3 })
            values.set (index, 20000.0f);

        for (const size_t index : { mivo::mivo_EQModule::gain1, mivo::mivo_EQModule::gain2, mivo::mivo_EQModule::gain3 })
            values.set (index, 20.0f);

        test::prepare (band, sampleRate, 512);
        auto buffer = test::noise (2, 8192);
        test::render (band, buffer, 512);

        // The 20000 Hz asked for lies above the limit at each rate: 15680 Hz at 32000, 10804.5 Hz
        // at 22050 and 3920 Hz at 8000.
        EXPECT_LE (band.getBand (2).getFrequencySmoother().getTargetValue(), 0.49 * sampleRate);
        EXPECT_TRUE (test::allFinite (buffer, 8192)) << sampleRate;
        // An unstable filter can still be finite after 8192 samples, so the level is bounded as
        // well.
        EXPECT_LT (buffer.getMagnitude (0, 8192), 100.0f) << sampleRate;
    }
}

//==============================================================================
TEST (PeakMeterModule, UpdatesEvery1470SamplesThenHoldsAndFallsByFivePercent)
{
    mivo::mivo_PeakMeterModule meter ("PeakMeter", "PeakMeter");
    EXPECT_EQ (meter.getLevels(), std::make_pair (0.0f, 0.0f));   // before prepare

    test::prepare (meter, 44100.0, 4096);
    // A thirtieth of a second: 44100 / 30.
    EXPECT_EQ (meter.getUpdatePeriodSamples(), 1470);

    // A full-scale sample right after the first update shows at the next one, 1470 samples later.
    juce::AudioBuffer<float> buffer (2, 1470);
    buffer.clear();
    // Index 1, because the first sample after prepare is an update of its own and would close its
    // period at once.
    buffer.setSample (0, 1, 1.0f);
    buffer.setSample (1, 1, -0.5f);
    // Blocks of 100 do not divide 1470, so the period has to be counted across block borders.
    test::render (meter, buffer, 100);
    // These 1470 samples end just before the second update, which falls on the next sample.
    EXPECT_EQ (meter.getLevels(), std::make_pair (0.0f, 0.0f));

    juce::AudioBuffer<float> silence (2, 1470 * 30);
    silence.clear();
    // A view of the first sample of silence, not a copy. Rendering it moves the meter on by
    // exactly one sample.
    juce::AudioBuffer<float> one (silence.getArrayOfWritePointers(), 2, 0, 1);
    test::render (meter, one, 1);
    // The pair is right channel first, then left. The right sample was -0.5, so the level is its
    // absolute value.
    EXPECT_EQ (meter.getLevels(), std::make_pair (0.5f, 1.0f));

    // 29 more updates in the rest of this period and the next 29, then the 30th on the next sample.
    juce::AudioBuffer<float> rest (silence.getArrayOfWritePointers(), 2, 0, 1470 * 30 - 1);
    // 44099 samples, one short of 30 periods, so the last update stays outstanding until the
    // single sample below.
    test::render (meter, rest, 333);
    EXPECT_NEAR (meter.getLevels().second, std::pow (0.95, 29), 1e-6);
    test::render (meter, one, 1);
    // 0.95 to the power of 30.
    EXPECT_NEAR (meter.getLevels().second, 0.2146, 1e-4);
    EXPECT_NEAR (meter.getLevels().first, 0.5 * 0.2146, 1e-4);
    EXPECT_TRUE (test::allFinite (silence, 1470 * 30));
    EXPECT_EQ (silence.getMagnitude (0, 1470 * 30), 0.0f);   // the audio is never changed
}

TEST (PeakMeterModule, AMonoBusLeavesTheSecondChannelAtZero)
{
    mivo::mivo_PeakMeterModule meter ("PeakMeter", "PeakMeter");
    test::prepare (meter, 48000.0, 512);
    EXPECT_EQ (meter.getUpdatePeriodSamples(), 1600);

    auto buffer = test::noise (1, 512, 3, 0.8f);
    buffer.setSample (0, 0, 0.0f);   // the first sample is an update of its own
    test::render (meter, buffer, 512);
    // The update at sample 1600 falls inside this buffer and shows the peak of the noise. The one
    // after it would come at sample 3200, but only 2112 samples are rendered, so the level has not
    // begun to fall.
    juce::AudioBuffer<float> more (1, 1600);
    more.clear();
    test::render (meter, more, 512);

    // The first value is the right channel, which a mono bus does not have. The only channel shows
    // up as the left one.
    EXPECT_EQ (meter.getLevels().first, 0.0f);
    EXPECT_NEAR (meter.getLevels().second, buffer.getMagnitude (0, 0, 512), 1e-6f);
}

TEST (PeakMeterModule, CanBeReadWhileItIsPreparedAndProcessed)
{
    mivo::mivo_PeakMeterModule meter ("PeakMeter", "PeakMeter");
    std::atomic<bool> stop { false };
    std::atomic<int> outOfRange { 0 };

    // The thread works on meter, stop and outOfRange by reference, so it must be joined before
    // they go out of scope. Do not put an ASSERT between here and the join: it would return early,
    // and destroying a joinable std::thread terminates the program.
    std::thread reader ([&]
    {
        while (! stop.load())
        {
            const auto [right, left] = meter.getLevels();

            // Written as a negated range check so that NaN, which fails every comparison, counts
            // as out of range too.
            if (! (right >= 0.0f && right <= 1.0f && left >= 0.0f && left <= 1.0f))
                ++outOfRange;
        }
    });

    auto buffer = test::noise (2, 256, 5, 1.0f);

    for (int round = 0; round < 200; ++round)
    {
        // Switching the rate makes the update period jump between 1470 and 3200 samples while the
        // other thread is reading.
        test::prepare (meter, round % 2 == 0 ? 44100.0 : 96000.0, 256);
        test::render (meter, buffer, 64);
    }

    // Must come before the join, since the reader loops until it sees this flag.
    stop = true;
    reader.join();
    EXPECT_EQ (outOfRange.load(), 0);
}
