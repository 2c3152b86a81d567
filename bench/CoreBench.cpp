// SPDX-License-Identifier: GPL-3.0-or-later
// The core's cost per block: a whole processor (every module the factory makes) through
// processBlock at 48 kHz, stereo, with a few notes playing, as a fraction of the block's duration.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/Folders.h"
#include "core/OmbrixalMivoAudioProcessor.h"

namespace
{
constexpr double sampleRate = 48000.0;

/** JUCE and a processor whose folders all live below a temporary folder. */
struct Fixture
{
    Fixture()
        : root (juce::File::createTempFile ("mivo-bench")),
          redirect ((root.createDirectory(), root))
    {
        processor = std::make_unique<OmbrixalMivoAudioProcessor>();
    }

    ~Fixture()
    {
        processor.reset();
        root.deleteRecursively();
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::File root;
    ombrixal::Folders::ScopedRoot redirect;
    std::unique_ptr<OmbrixalMivoAudioProcessor> processor;
};

void BM_CoreProcessBlock (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    Fixture fixture;
    auto& processor = *fixture.processor;
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::MidiBuffer noMidi;

    // A chord held through the measurement.
    for (int note : { 48, 60, 64, 67, 72 })
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);

    buffer.clear();
    processor.processBlock (buffer, midi);

    for (auto _ : state)
    {
        buffer.clear();
        processor.processBlock (buffer, noMidi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    processor.releaseResources();

    // Seconds of processing per second of audio: 1.0 would use the whole real-time budget.
    const auto blockSeconds = (double) blockSize / sampleRate;
    state.counters["realtime_fraction"] = benchmark::Counter (blockSeconds * (double) state.iterations(),
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel ("48 kHz stereo, block " + std::to_string (blockSize));
}

BENCHMARK (BM_CoreProcessBlock)->Arg (32)->Arg (128)->Arg (512)->Unit (benchmark::kMicrosecond);
} // namespace
