// SPDX-License-Identifier: GPL-3.0-or-later
// Our partitioned convolution against the framework's non-uniform convolution, same response, 48 kHz.
// Counters, as fractions of the block's real-time duration: mean, the 99.9th percentile of the block times
// (the robust worst: on a shared machine the single slowest block is mostly the system's preemptions and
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
    juce::Random random (1);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (c, i, random.nextFloat() - 0.5f);

    double total = 0.0, worst = 0.0;
    long blocks = 0;

    // block times in 0.1 microsecond bins up to 10 ms, the last bin for anything longer
    constexpr double binSeconds = 1.0e-7;
    std::vector<long> histogram (100001, 0);

    for (auto _ : state)
    {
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

    const auto rank = (long) std::ceil (0.999 * (double) blocks);
    long seen = 0;
    size_t bin = 0;
    while (bin + 1 < histogram.size() && seen + histogram[bin] < rank)
        seen += histogram[bin++];
    state.counters["p999_of_block"] = std::min (worst, (double) (bin + 1) * binSeconds) / blockSeconds;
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
