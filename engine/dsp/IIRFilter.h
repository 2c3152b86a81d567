// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ProcessContext.h"
#include "engine/dsp/DryWetMixer.h"

#include <atomic>
#include <vector>

namespace ombrixal
{

/** A self-designing IIR low-pass: a designer thread ("IIRFilter") makes new section lists when the
    settings change, and the audio thread crossfades from the heard bank to the other one, which
    takes the new design.
*/
class IIRFilter : public juce::Thread
{
public:
    static constexpr int maximumSections = 8;
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    using SectionList = juce::ReferenceCountedArray<Coefficients>;

    struct Settings
    {
        int type = 0;                // 0 elliptic, 1 Chebyshev type I, 2 Chebyshev type II
        float cutoffHz = 1000.0f;
        float transition = 1.0f;
        float passbandDb = -3.0f;
        float stopbandDb = -60.0f;

        bool operator== (const Settings& o) const noexcept
        {
            return type == o.type && cutoffHz == o.cutoffHz && transition == o.transition
                   && passbandDb == o.passbandDb && stopbandDb == o.stopbandDb;
        }
    };

    /** The design of a setting: empty when the framework cannot design it (the filter then passes
        the signal unchanged); accepted false when it would need more than eight sections. */
    struct Design
    {
        SectionList sections;
        bool accepted = true;
    };
    static Design design (const Settings& settings, double sampleRate);

    IIRFilter();
    ~IIRFilter() override;

    /** [any thread] 0 type, 1 cutoff (Hz), 2 transition, 3 passband (dB), 4 stopband (dB). */
    void setParameter (int index, float value) noexcept;

    /** [preparing thread] Stops the designer (waiting for it), sizes, designs at once and restarts it. */
    void prepare (const PrepareInfo& info);
    /** [audio thread] Clears every section's state. */
    void reset() noexcept;
    /** [audio thread] Filters the first numSamples samples in place. */
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;

    /** [designer thread] */
    void run() override;

    int getHeardBank() const noexcept { return heardBank; }
    int getActiveSectionCount (int bank) const noexcept { return activeSections[bank & 1]; }
    Settings getPendingSettings() const noexcept;
    int getDesignCount() const noexcept { return designCount.load(); }

private:
    struct PendingSettings
    {
        std::atomic<int> type { 0 };
        std::atomic<float> cutoffHz { 1000.0f }, transition { 1.0f }, passbandDb { -3.0f }, stopbandDb { -60.0f };
    };

    bool tryTakeBusy() noexcept;
    void designNow();
    void processBlock (juce::AudioBuffer<float>& buffer, int start, int numSamples, bool inputClear) noexcept;

    double sampleRate = 44100.0;
    juce::AudioBuffer<float> work[2];
    int activeSections[2] { 0, 0 };
    int heardBank = 0;
    DryWetMixer crossfader { 44100.0, 0.05f };
    Coefficients::Ptr neutral;   // kept alive here, so no section drops the last reference on the audio thread
    juce::dsp::IIR::Filter<float> sections[2][2][maximumSections];
    SectionList designed;
    std::vector<SectionList> retired;   // lists a bank may still use; released by the designer
    PendingSettings pending;
    Settings applied;
    int pollMilliseconds = 10;
    std::atomic<bool> busy { false }, ready { false };
    juce::CriticalSection lock;
    std::atomic<int> designCount { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IIRFilter)
};

} // namespace ombrixal
