// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of each effect module per block at 48 kHz, as a fraction of the block's real-time duration.
#include "engine/effects/mivo_EQModule.h"
#include "engine/effects/mivo_EffectsModule.h"
#include "engine/effects/mivo_MovementModule.h"
#include "engine/effects/mivo_PeakMeterModule.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <random>

namespace
{

// Times single effect modules on their own: each benchmark builds a Rig, which fills in the
// module's parameters, prepares it and draws noise, and then run sends slices of that noise
// through process. The module gets pointers into the rig's own storage, so that storage must stay
// put while the module runs. Copying the noise is part of the measured time.
constexpr double sampleRate = 48000.0;

/** Gives a module raw parameter values (its defaults, then the overrides) without a parameter tree. */
struct Rig
{
    Rig (std::unique_ptr<ombrixal::IModule> moduleToRun, std::vector<std::pair<size_t, float>> overrides, int blockSize)
        : module (std::move (moduleToRun)), buffer (2, blockSize)
    {
        const auto parameters = module->createParameters();
        auto& values = module->getModuleInfo().parameterValues;

        // A parameter's place in createParameters is its index in raw, and the overrides rely on
        // that.
        for (auto& parameter : parameters)
        {
            // The default comes normalised to 0..1 but raw holds plain units; overrides are plain
            // already, such as 6.0 for gain1.
            raw.emplace_back (parameter->convertFrom0to1 (parameter->getDefaultValue()));
            values.push_back (&raw.back());
        }

        for (const auto& [index, value] : overrides)
            raw[index].store (value);

        module->prepare ({ sampleRate, 2, blockSize });

        std::mt19937 random (7);
        std::uniform_real_distribution<float> noise (-0.5f, 0.5f);

        for (auto& sample : input)
            sample = noise (random);
    }

    // The counter is the time per iteration over the block's duration: 64 samples last 1.333 ms,
    // so 13.3 microseconds per block read as 0.01.
    void run (benchmark::State& state)
    {
        const int blockSize = buffer.getNumSamples();
        ombrixal::ProcessContext context;
        size_t offset = 0;

        for (auto _ : state)
        {
            // The right channel reads 97 samples further on, so the two differ: at offset 2000 it
            // starts at 2097 % 2048 = 49. The last possible start is 2047, so a block of up to
            // 2049 samples stays inside the 4096 of input.
            for (int c = 0; c < 2; ++c)
                std::copy_n (input.begin() + (long) ((offset + (size_t) c * 97) % 2048), blockSize, buffer.getWritePointer (c));

            // 13 shares no factor with 2048, so all 2048 starts are used before one repeats.
            offset = (offset + 13) % 2048;
            context.numSamples = blockSize;
            module->process (buffer, context);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        // seconds of processing per second of audio
        state.counters["realtime_fraction"] = benchmark::Counter (
            (double) blockSize / sampleRate, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    std::unique_ptr<ombrixal::IModule> module;
    // A deque, since atomics cannot be moved and growing at the end must not change the addresses
    // already handed out.
    std::deque<std::atomic<float>> raw;
    juce::AudioBuffer<float> buffer;
    std::vector<float> input = std::vector<float> (4096);
};

void runEffects (benchmark::State& state, int mode)
{
    using M = mivo::mivo_EffectsModule;
    Rig rig (std::make_unique<M> ("Effects1", "Effects A"), { { M::mode, (float) mode }, { M::amount, 60.0f } },
             (int) state.range (0));
    rig.run (state);
}

void BM_EffectsChorus (benchmark::State& state)  { runEffects (state, mivo::mivo_EffectsModule::chorusMode); }
void BM_EffectsVibe (benchmark::State& state)    { runEffects (state, mivo::mivo_EffectsModule::vibeMode); }
void BM_EffectsTremolo (benchmark::State& state) { runEffects (state, mivo::mivo_EffectsModule::tremoloMode); }

void BM_MovementRandom (benchmark::State& state)
{
    using M = mivo::mivo_MovementModule;
    Rig rig (std::make_unique<M> ("Movement", "Movement"), { { M::mode, 0.0f }, { M::depth, 0.7f } }, (int) state.range (0));
    rig.run (state);
}

void BM_MovementFixed (benchmark::State& state)
{
    using M = mivo::mivo_MovementModule;
    Rig rig (std::make_unique<M> ("Movement", "Movement"), { { M::mode, 1.0f }, { M::depth, 0.7f } }, (int) state.range (0));
    rig.run (state);
}

void BM_EQ (benchmark::State& state)
{
    using M = mivo::mivo_EQModule;
    Rig rig (std::make_unique<M> ("EQ", "EQ"), { { M::gain1, 6.0f }, { M::gain2, -4.0f }, { M::gain3, 3.0f } }, (int) state.range (0));
    rig.run (state);
}

void BM_PeakMeter (benchmark::State& state)
{
    Rig rig (std::make_unique<mivo::mivo_PeakMeterModule> ("PeakMeter", "PeakMeter"), {}, (int) state.range (0));
    rig.run (state);
}

} // namespace

BENCHMARK (BM_EffectsChorus)->Arg (64)->Arg (512);
BENCHMARK (BM_EffectsVibe)->Arg (64)->Arg (512);
BENCHMARK (BM_EffectsTremolo)->Arg (64)->Arg (512);
BENCHMARK (BM_MovementRandom)->Arg (64)->Arg (512);
BENCHMARK (BM_MovementFixed)->Arg (64)->Arg (512);
BENCHMARK (BM_EQ)->Arg (64)->Arg (512);
BENCHMARK (BM_PeakMeter)->Arg (64)->Arg (512);
