// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ProcessContext.h"
#include "engine/dsp/ConvolutionEngine.h"
#include "engine/dsp/ImpulseFade.h"

#include <atomic>
#include <memory>

namespace ombrixal
{

/** A convolution reverb whose slow work (reading, fading and loading a response) runs on its own
    worker thread. The audio thread only hands blocks to the engine, and skips the convolution of a
    block while the worker holds the engine.
*/
class ConvolutionReverb : public juce::Thread
{
public:
    using ImpulseFade = ombrixal::ImpulseFade;

    struct Settings
    {
        float decay = 1.0f;
        float factorA = 1.0f;
        int intValue = 0;
        float highCut = 22000.0f;
        float lowCut = 10.0f;
        float factorB = 1.0f;
        bool switchOn = false;

        bool operator== (const Settings& other) const noexcept
        {
            return decay == other.decay && factorA == other.factorA && intValue == other.intValue
                   && highCut == other.highCut && lowCut == other.lowCut && factorB == other.factorB
                   && switchOn == other.switchOn;
        }
        bool operator!= (const Settings& other) const noexcept { return ! operator== (other); }
    };

    /** A response in memory that outlives the reverb (built-in data), read in place. */
    struct MemorySource
    {
        const void* data = nullptr;
        size_t size = 0;
    };

    ConvolutionReverb();
    ~ConvolutionReverb() override;

    /** [preparing thread] Stops the worker, recreates the engine and restarts the worker. */
    void prepare (const PrepareInfo& info);

    /** [audio thread] Convolves the first context.numSamples samples of every channel in place. */
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;

    /** [any thread] Stages setting index (0..6 in Settings order); others are ignored. */
    void setParameter (int index, float value) noexcept;

    /** [message or worker thread] Takes the stream of the next response; dropped without an engine. */
    void setImpulseResponse (std::unique_ptr<juce::InputStream> stream);

    /** [any thread, also audio] Stages a response in memory; never allocates. Dropped without an engine. */
    void setImpulseResponse (const MemorySource* source) noexcept;

    /** [worker thread] */
    void run() override;

    /** True once prepare made an engine that initialised. */
    bool isReady() const noexcept;
    /** Frames of the response the engine holds (after resampling), 0 before the first load. */
    int getLoadedResponseLength() const noexcept { return loadedLength.load(); }
    /** Counts the responses loaded so far; tests wait on it. */
    int getLoadCount() const noexcept { return loadCount.load(); }

private:
    struct StagedSettings
    {
        std::atomic<float> decay { 1.0f }, factorA { 1.0f };
        std::atomic<int> intValue { 0 };
        std::atomic<float> highCut { 22000.0f }, lowCut { 10.0f }, factorB { 1.0f };
        std::atomic<bool> switchOn { false };

        Settings load() const noexcept
        {
            return { decay.load(), factorA.load(), intValue.load(), highCut.load(), lowCut.load(),
                     factorB.load(), switchOn.load() };
        }
    };

    void applyPendingChanges();
    bool tryTakeBusy() noexcept;
    void takeBusyWaiting();

    std::unique_ptr<ConvolutionEngine> engineStorage;   // owned; replaced only while busy is held
    std::atomic<ConvolutionEngine*> engine { nullptr }; // null until an engine initialised
    ImpulseFade fade;
    float inputGainDb = -6.0f;
    Settings current;
    StagedSettings staged;
    std::atomic<bool> busy { false };
    juce::CriticalSection lock;
    std::unique_ptr<juce::InputStream> pendingSource;
    std::atomic<const MemorySource*> pendingMemorySource { nullptr };

    juce::AudioFormatManager formats;
    std::atomic<int> loadedLength { 0 };
    std::atomic<int> loadCount { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConvolutionReverb)
};

} // namespace ombrixal
