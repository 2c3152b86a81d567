// SPDX-License-Identifier: GPL-3.0-or-later
// Our partitioned convolution against the framework's non-uniform convolution, same response, 48 kHz.
// Counters, as fractions of the block's real-time duration: mean, the 99th and 99.9th percentiles of the block
// times (the robust worst: on a shared machine the single slowest block is mostly the system's preemptions and
// interrupts, which fall on any block alike) and the single worst block.
#include "engine/dsp/ConvolutionEngine.h"
#include "engine/effects/mivo_ReverbModule.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace
{

constexpr double rate = 48000.0;
const int responseModes[] = { 4, 2 };   // Space, Room Small

juce::AudioBuffer<float> readResponse (int mode)
{
    const auto source = mivo::mivo_ReverbModule::getImpulseResponse (mode);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (
        formats.createReaderFor (std::make_unique<juce::MemoryInputStream> (source.data, source.size, false)));
    juce::AudioBuffer<float> response ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&response, 0, response.getNumSamples(), 0, true, true);
    return response;
}

template <typename ProcessBlock>
void measure (benchmark::State& state, int blockSize, juce::AudioBuffer<float>& buffer, ProcessBlock&& processBlock)
{
    // every block gets fresh noise (copied outside the timing): fed back in place, the wet signal would
    // decay through denormals to silence; denormals are flushed as the plug-in's processor does
    juce::ScopedNoDenormals noDenormals;
    constexpr int sourceLength = 1 << 16;
    juce::AudioBuffer<float> source (2, sourceLength + blockSize);
    juce::Random random (1);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < source.getNumSamples(); ++i)
            source.setSample (c, i, random.nextFloat() - 0.5f);
    int sourcePosition = 0;

    double total = 0.0, worst = 0.0;
    long blocks = 0;

    // block times in 0.1 microsecond bins up to 10 ms, the last bin for anything longer
    constexpr double binSeconds = 1.0e-7;
    std::vector<long> histogram (100001, 0);

    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, source, c, sourcePosition, blockSize);
        sourcePosition = (sourcePosition + blockSize) % sourceLength;

        const auto start = std::chrono::steady_clock::now();
        processBlock();
        const double seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime (seconds);
        total += seconds;
        worst = std::max (worst, seconds);
        ++histogram[std::min (histogram.size() - 1, (size_t) (seconds / binSeconds))];
        ++blocks;
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const double blockSeconds = blockSize / rate;
    state.counters["mean_of_block"] = total / (double) std::max (1L, blocks) / blockSeconds;
    state.counters["worst_of_block"] = worst / blockSeconds;

    const auto percentile = [&] (double fraction)
    {
        const auto rank = (long) std::ceil (fraction * (double) blocks);
        long seen = 0;
        size_t bin = 0;
        while (bin + 1 < histogram.size() && seen + histogram[bin] < rank)
            seen += histogram[bin++];
        return std::min (worst, (double) (bin + 1) * binSeconds) / blockSeconds;
    };

    state.counters["p99_of_block"] = percentile (0.99);
    state.counters["p999_of_block"] = percentile (0.999);
}

void BM_OurConvolution (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    auto response = readResponse (responseModes[state.range (1)]);

    ombrixal::ConvolutionEngine engine;
    engine.initialise ((int) rate, 2, blockSize);
    engine.setImpulseResponse (response.getArrayOfReadPointers(), response.getNumSamples(), 2, 44100);
    engine.reset (0, 0);

    juce::AudioBuffer<float> buffer (2, blockSize);
    measure (state, blockSize, buffer, [&]
    {
        auto* const* channels = buffer.getArrayOfWritePointers();
        engine.process (channels, channels, 2, blockSize);
    });
}

/** Where the engine's own work falls in its longest cycle (4096 samples): the block times, grouped by
    the block's place in the cycle. The median of each place shows the schedule with the system's noise
    left out; an uneven schedule shows as one place far above the overall median. */
void BM_OurConvolutionCycle (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    auto response = readResponse (responseModes[state.range (1)]);

    ombrixal::ConvolutionEngine engine;
    engine.initialise ((int) rate, 2, blockSize);
    engine.setImpulseResponse (response.getArrayOfReadPointers(), response.getNumSamples(), 2, 44100);
    engine.reset (0, 0);

    juce::ScopedNoDenormals noDenormals;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (1);
    const int places = std::max (1, 4096 / blockSize);
    constexpr int cycles = 2000;
    std::vector<std::vector<double>> times ((size_t) places, std::vector<double> ((size_t) cycles));

    for (auto _ : state)
    {
        for (int n = 0; n < places * cycles; ++n)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i, random.nextFloat() - 0.5f);

            auto* const* channels = buffer.getArrayOfWritePointers();
            const auto start = std::chrono::steady_clock::now();
            engine.process (channels, channels, 2, blockSize);
            times[(size_t) (n % places)][(size_t) (n / places)]
                = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        }

        state.SetIterationTime (1.0);
    }

    std::vector<double> all, medians;
    for (auto& place : times)
    {
        all.insert (all.end(), place.begin(), place.end());
        std::sort (place.begin(), place.end());
        medians.push_back (place[place.size() / 2]);
    }

    std::sort (all.begin(), all.end());
    const auto slowest = std::max_element (medians.begin(), medians.end());
    const double blockSeconds = blockSize / rate;
    state.counters["median_of_block"] = all[all.size() / 2] / blockSeconds;
    state.counters["slowest_place_median_of_block"] = *slowest / blockSeconds;
    state.counters["slowest_place_p99_of_block"] = times[(size_t) (slowest - medians.begin())][cycles * 99 / 100] / blockSeconds;
    state.counters["slowest_place"] = (double) (slowest - medians.begin());
    state.counters["p999_of_block"] = all[all.size() * 999 / 1000] / blockSeconds;
}

void BM_JuceConvolution (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    auto response = readResponse (responseModes[state.range (1)]);

    juce::dsp::Convolution convolution { juce::dsp::Convolution::NonUniform { 64 } };
    convolution.prepare ({ rate, (juce::uint32) blockSize, 2 });
    convolution.loadImpulseResponse (std::move (response), 44100.0, juce::dsp::Convolution::Stereo::yes,
                                     juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::dsp::AudioBlock<float> block (buffer);

    // the framework loads on its own thread: wait until the response is in use
    for (int i = 0; i < 500 && convolution.getCurrentIRSize() == 0; ++i)
    {
        convolution.process (juce::dsp::ProcessContextReplacing<float> (block));
        juce::Thread::sleep (5);
    }

    measure (state, blockSize, buffer, [&] { convolution.process (juce::dsp::ProcessContextReplacing<float> (block)); });
}

void blockSizes (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "block", "space0_roomsmall1" });
    for (int response : { 0, 1 })
        for (int size : { 32, 64, 128, 512 })
            b->Args ({ size, response });
    b->UseManualTime()->MinTime (1.0);
}

} // namespace

BENCHMARK (BM_OurConvolution)->Apply (blockSizes);
BENCHMARK (BM_JuceConvolution)->Apply (blockSizes);
BENCHMARK (BM_OurConvolutionCycle)->ArgNames ({ "block", "space0_roomsmall1" })
    ->Args ({ 64, 0 })->Args ({ 64, 1 })->Args ({ 32, 0 })->UseManualTime()->Iterations (1);
