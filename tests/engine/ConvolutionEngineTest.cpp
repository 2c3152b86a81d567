// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dsp/ConvolutionEngine.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using ombrixal::ConvolutionEngine;

namespace
{

// The same seed gives the same values on each run. A positive decaySamples applies an exponential
// fade that reaches 1/e at that index; zero leaves the noise at full level.
std::vector<float> noise (size_t length, unsigned seed, double decaySamples = 0.0)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
    std::vector<float> values (length);

    for (size_t i = 0; i < length; ++i)
        values[i] = uniform (random) * (decaySamples > 0.0 ? (float) std::exp (-(double) i / decaySamples) : 1.0f);

    return values;
}

// The reference result, summed term by term in double precision so that its own rounding stays far
// below the tolerance. The output is as long as x, so the tail that would ring on after the input
// is dropped, just as render does not collect it.
std::vector<double> directConvolution (const std::vector<float>& x, const std::vector<float>& h)
{
    std::vector<double> y (x.size(), 0.0);

    for (size_t n = 0; n < x.size(); ++n)
        for (size_t k = 0; k <= n && k < h.size(); ++k)
            y[n] += (double) h[k] * (double) x[n - k];

    return y;
}

/** Runs a stereo signal through the engine in the given block sizes (cycled), in place. */
std::vector<std::vector<float>> render (ConvolutionEngine& engine, std::vector<std::vector<float>> signal,
                                        const std::vector<int>& blockSizes)
{
    const int length = (int) signal[0].size();
    size_t which = 0;

    for (int start = 0; start < length;)
    {
        // The last block is cut to what remains. A zero entry processes an empty block and moves
        // on to the next size, so sizes 0, 1, 7 over 10 samples run as 0, 1, 7, 0, 1, 1. The list
        // needs at least one positive size, or the loop would never end.
        const int n = std::min (blockSizes[which++ % blockSizes.size()], length - start);
        // The same pointers serve as input and output, so the engine has to cope with its input
        // being overwritten.
        float* pointers[2] = { signal[0].data() + start, signal[1].data() + start };
        EXPECT_EQ (engine.process (pointers, pointers, 2, n), ConvolutionEngine::ok);
        start += n;
    }

    return signal;
}

double peakOf (const std::vector<double>& v)
{
    double peak = 0.0;
    for (auto s : v) peak = std::max (peak, std::abs (s));
    return peak;
}

// One response length in samples together with the block sizes that render cycles through.
struct NullCase { int responseLength; std::vector<int> blocks; };

} // namespace

class ConvolutionNull : public ::testing::TestWithParam<NullCase> {};

TEST_P (ConvolutionNull, EqualsDirectConvolutionForAnyBlockSequence)
{
    const auto& param = GetParam();
    // 3000 samples longer than the response, so even its last coefficient contributes to the
    // output. The cap limits the cost of the direct sum; a response of 21000 just reaches it.
    const int signalLength = std::min (param.responseLength + 3000, 24000);
    // A decay of a quarter of the length leaves the envelope near e^-4, about 0.018, at the end.
    // The late part stays large enough for an error there to exceed the tolerance.
    const auto left = noise ((size_t) param.responseLength, 1, param.responseLength / 4.0);
    const auto right = noise ((size_t) param.responseLength, 2, param.responseLength / 4.0);
    const float* response[2] = { left.data(), right.data() };

    ConvolutionEngine engine;
    ASSERT_EQ (engine.initialise (48000, 2, 512), ConvolutionEngine::ok);
    ASSERT_EQ (engine.setImpulseResponse (response, param.responseLength, 2, 48000), ConvolutionEngine::ok);
    ASSERT_EQ (engine.reset (0, 0), ConvolutionEngine::ok);

    std::vector<std::vector<float>> input { noise ((size_t) signalLength, 3), noise ((size_t) signalLength, 4) };
    // render receives a copy of the signal, so input still holds the dry samples needed for the
    // reference below.
    const auto output = render (engine, input, param.blocks);

    for (int c = 0; c < 2; ++c)
    {
        const auto expected = directConvolution (input[(size_t) c], c == 0 ? left : right);
        const double peak = peakOf (expected);
        double worst = 0.0;

        // Samples are compared at the same index, so any added latency would fail the test. The
        // error is relative to the channel's peak, and 1e-5 corresponds to -100 dB.
        for (size_t i = 0; i < expected.size(); ++i)
            worst = std::max (worst, std::abs (output[(size_t) c][i] - expected[i]) / peak);

        EXPECT_LT (worst, 1e-5) << "channel " << c;
    }
}

// The lengths run from a single coefficient to 21000, with steady and irregular blocks. The
// irregular lists mix empty, one-sample and odd sizes, and none exceeds the 512 given to
// initialise.
INSTANTIATE_TEST_SUITE_P (Partitions, ConvolutionNull, ::testing::Values (
    NullCase { 1, { 64 } },
    NullCase { 100, { 1, 7, 64, 3 } },
    NullCase { 1500, { 32 } },
    NullCase { 9000, { 64 } },
    NullCase { 9000, { 0, 1, 7, 64, 512, 100, 33, 0, 2 } },
    NullCase { 21000, { 512 } },
    NullCase { 21000, { 13, 500, 64, 1, 256, 511 } }));

TEST (ConvolutionEngine, RejectsUnknownAndOutOfRangeSettingsWithoutChange)
{
    ConvolutionEngine engine;
    EXPECT_NE (engine.setParameter (102, 1.0f), ConvolutionEngine::ok);   // not initialised
    ASSERT_EQ (engine.initialise (44100, 2, 256), ConvolutionEngine::ok);

    EXPECT_EQ (engine.setParameter (108, 256.0f), ConvolutionEngine::ok);
    EXPECT_EQ (engine.setParameter (108, 257.0f), ConvolutionEngine::errorOutOfRange);
    // The refused 257 must not replace the 256 accepted just before.
    EXPECT_EQ (engine.getParameter (108), 256.0f);
    EXPECT_EQ (engine.setParameter (101, 1.0f), ConvolutionEngine::errorUnknownParameter);
    EXPECT_EQ (engine.setParameter (102, -1.0f), ConvolutionEngine::errorOutOfRange);
    // NaN compares false with both limits, so a check that only asks whether a value is below or
    // above them would let it through.
    EXPECT_EQ (engine.setParameter (102, std::nanf ("")), ConvolutionEngine::errorOutOfRange);
    // No call in this test has set 102 successfully, so 1.0 is its starting value, untouched by
    // the refused calls.
    EXPECT_EQ (engine.getParameter (102), 1.0f);
    EXPECT_EQ (engine.setParameter (105, 0.5f), ConvolutionEngine::errorOutOfRange);
    EXPECT_EQ (engine.setFactors (1.6f, 1.0f, 0), ConvolutionEngine::errorOutOfRange);
    EXPECT_EQ (engine.setFactors (1.0f, 1.0f, 2), ConvolutionEngine::errorBadArgument);

    ConvolutionEngine::BandHandle band;
    EXPECT_EQ (engine.createBand (2, 0, band), ConvolutionEngine::errorBadArgument);
    // A failed createBand must leave the handle empty, so the same variable can be used again on
    // the next line.
    EXPECT_TRUE (band.isEmpty());
    ASSERT_EQ (engine.createBand (0, 1, band), ConvolutionEngine::ok);
    EXPECT_EQ (engine.setBand (band, 5.0f, 0.0f, 0.0f), ConvolutionEngine::errorOutOfRange);
    EXPECT_EQ (engine.removeBand (band), ConvolutionEngine::ok);
    // A handle is good for one removal; the second attempt reports an unknown band.
    EXPECT_EQ (engine.removeBand (band), ConvolutionEngine::errorUnknownBand);

    EXPECT_EQ (engine.setImpulseResponse (nullptr, 10, 1, 44100), ConvolutionEngine::errorBadArgument);
    EXPECT_EQ (engine.process (nullptr, nullptr, 0, 0), ConvolutionEngine::ok);   // the flush call
}

TEST (ConvolutionEngine, ProductSettingsLeaveTheResponseUnchanged)
{
    const auto h = noise (3000, 5, 600.0);
    const float* response[1] = { h.data() };

    ConvolutionEngine engine;
    ASSERT_EQ (engine.initialise (44100, 2, 128), 0);
    EXPECT_EQ (engine.setParameter (108, 128.0f), 0);
    EXPECT_EQ (engine.setParameter (102, 1.0f), 0);
    EXPECT_EQ (engine.setParameter (104, 1.0f), 0);

    ConvolutionEngine::BandHandle bands[4];
    // The pairs are the first two arguments of createBand and cover each combination of 0 and 1.
    // With the settings below, all four bands together must still leave the response flat.
    const int kinds[4][2] = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
    const float frequencies[4] = { 20000.0f, 10.0f, 22000.0f, 10.0f };

    for (int b = 0; b < 4; ++b)
    {
        ASSERT_EQ (engine.createBand (kinds[b][0], kinds[b][1], bands[b]), 0);
        EXPECT_EQ (engine.setBand (bands[b], frequencies[b], 0.0f, 0.0f), 0);
    }

    EXPECT_EQ (engine.setFactors (1.0f, 1.0f, 0), 0);
    EXPECT_EQ (engine.setFactors (1.0f, 1.0f, 1), 0);
    EXPECT_EQ (engine.setParameter (103, 0.0f), 0);
    EXPECT_EQ (engine.setParameter (105, 0.0f), 0);
    // One response channel feeds an engine with two, and the check below expects the same response
    // in both outputs.
    ASSERT_EQ (engine.setImpulseResponse (response, 3000, 1, 44100), 0);
    EXPECT_EQ (engine.reset (0, 0), 0);

    std::vector<std::vector<float>> impulse (2, std::vector<float> (4000, 0.0f));
    // A single 1 at sample 0 makes the output the response itself: h for the first 3000 samples,
    // then silence for the remaining 1000.
    impulse[0][0] = impulse[1][0] = 1.0f;
    const auto output = render (engine, impulse, { 128 });

    for (int c = 0; c < 2; ++c)
        for (size_t i = 0; i < 4000; ++i)
            ASSERT_NEAR (output[(size_t) c][i], i < 3000 ? h[i] : 0.0f, 1e-6f) << i;
}

TEST (ConvolutionEngine, ResamplesAForeignRateResponseWithItsLevelKept)
{
    // the same smooth response recorded at 44.1 kHz, played in a 96 kHz engine: a 1 kHz tone keeps its level
    auto levelAt = [] (int engineRate, int responseRate)
    {
        std::vector<float> h ((size_t) (responseRate / 100));
        // A 10 ms exponential with a 1 ms time constant. Dividing by the time constant in samples
        // keeps the sum of the coefficients near 1 at any rate, so responses made for different
        // rates have about the same gain.
        for (size_t i = 0; i < h.size(); ++i)
            h[i] = (float) (std::exp (-(double) i / (responseRate / 1000.0)) / (responseRate / 1000.0));

        const float* response[1] = { h.data() };
        ConvolutionEngine engine;
        engine.initialise (engineRate, 2, 256);
        engine.setImpulseResponse (response, (int) h.size(), 1, responseRate);
        engine.reset (0, 0);

        std::vector<std::vector<float>> tone (2, std::vector<float> ((size_t) engineRate / 2));
        for (size_t i = 0; i < tone[0].size(); ++i)
            tone[0][i] = tone[1][i] = (float) std::sin (2.0 * 3.14159265358979 * 1000.0 * (double) i / engineRate);

        const auto out = render (engine, tone, { 256 });
        double sum = 0.0;
        // Skips the first quarter second, which includes the 10 ms build-up, and averages about
        // 250 full cycles of the tone. The result is the mean power in dB.
        for (size_t i = out[0].size() / 2; i < out[0].size(); ++i)
            sum += (double) out[0][i] * out[0][i];
        return 10.0 * std::log10 (sum / (double) (out[0].size() / 2));
    };

    // Resampling from 44.1 to 96 kHz gives about 2.18 times as many coefficients. Without a
    // matching scale the tone would come out about 6.8 dB louder, far outside the 0.1 dB allowed.
    // The next line tests the opposite direction, where halving the rate would lose about 6 dB.
    EXPECT_NEAR (levelAt (96000, 44100), levelAt (44100, 44100), 0.1);
    EXPECT_NEAR (levelAt (22050, 44100), levelAt (44100, 44100), 0.1);
}

TEST (ConvolutionEngine, ProcessDoesNotAllocate)
{
    const auto h = noise (40000, 6, 8000.0);
    const float* response[1] = { h.data() };
    ConvolutionEngine engine;
    engine.initialise (48000, 2, 512);
    engine.setImpulseResponse (response, (int) h.size(), 1, 48000);

    std::vector<float> left (512), right (512);
    float* pointers[2] = { left.data(), right.data() };
    // The response is set and the buffers are allocated before this point, so only process and
    // reset are counted.
    test::AllocationGuard guard;

    // Sizes stay between 1 and 512, starting 1, 38, 75. As 37 and 512 share no factor, none
    // repeats within the 300 calls, so block boundaries fall at constantly changing positions.
    for (int i = 0; i < 300; ++i)
        engine.process (pointers, pointers, 2, 1 + (i * 37) % 512);

    // reset runs while the guard is still counting, so it must not allocate either.
    engine.reset (0, 0);
    EXPECT_EQ (guard.count(), 0);
}
