// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ProcessContext.h"
#include "engine/dsp/DryWetMixer.h"

#include <atomic>
#include <memory>

namespace ombrixal
{

/** A self-designing windowed-sinc low-pass of order 1024: a designer thread ("FIRFilter") makes the
    taps, the audio thread hands them to the bank not heard and crossfades over to it.
*/
class FIRFilter : public juce::Thread
{
public:
    static constexpr int order = 1024;

    FIRFilter();
    ~FIRFilter() override;

    /** The taps for a cutoff and transition; outside what the framework accepts, a pure delay of
        order / 2 (the filter then passes the signal unchanged, at its usual latency). */
    static juce::AudioBuffer<float> design (float cutoffHz, float transition, double sampleRate);

    /** [any thread] 0 cutoff (Hz), 1 transition, 2 attenuation (stored only). */
    void setParameter (int index, float value) noexcept;
    /** [preparing thread] */
    void prepare (const PrepareInfo& info);
    /** [audio thread] */
    void reset() noexcept;
    /** [audio thread] */
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;
    void run() override;

    int getLatency() const noexcept { return order / 2; }

private:
    struct Settings
    {
        float cutoffHz = 1000.0f, transition = 1.0f, attenuation = 60.0f;
        bool operator== (const Settings& o) const noexcept
        {
            return cutoffHz == o.cutoffHz && transition == o.transition && attenuation == o.attenuation;
        }
    };

    bool tryTakeBusy() noexcept;
    void designNow();
    Settings getPendingSettings() const noexcept { return { cutoffHz.load(), transition.load(), attenuation.load() }; }

    double sampleRate = 44100.0;
    juce::dsp::Convolution convolution[2];
    juce::AudioBuffer<float> work[2];
    int heardBank = 0;
    bool switchPending = false;
    DryWetMixer crossfader { 44100.0, 0.116f };
    std::atomic<float> cutoffHz { 1000.0f }, transition { 1.0f }, attenuation { 60.0f };
    Settings applied;
    int pollMilliseconds = 10;
    std::atomic<bool> ready { false }, busy { false };
    std::unique_ptr<juce::AudioBuffer<float>> waiting;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FIRFilter)
};

} // namespace ombrixal
