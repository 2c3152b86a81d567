// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Module.h"

#include <array>
#include <atomic>
#include <utility>

namespace mivo
{

/** Measures the peak of every channel of the finished block and keeps a held level per channel
    that falls by 5 % per update, 30 updates per second of audio. Leaves the audio untouched.
    The held levels live in fixed storage for two channels, so the editor may read them at any
    time, also before prepare and while prepare runs.
*/
class mivo_PeakMeterModule : public ombrixal::ModuleBase
{
public:
    static constexpr int maximumChannels = 2;
    static constexpr float updateRateHz = 30.0f;

    mivo_PeakMeterModule (const juce::String& moduleID, const juce::String& displayName);

    /** [message thread] No parameters. */
    ombrixal::ParameterList createParameters() override { return {}; }

    /** [preparing thread] Drops the levels to 0; the next sample is an update. */
    void reset() override;

    /** [preparing thread] */
    void prepare (const ombrixal::PrepareInfo& info) override;

    /** [audio thread] Measures the block; never changes it. */
    void process (juce::AudioBuffer<float>& buffer, ombrixal::ProcessContext& context) override;

    /** [any thread] The held levels, linear: first channel 1 (right), second channel 0 (left). */
    std::pair<float, float> getLevels();

    int getUpdatePeriodSamples() const noexcept { return updatePeriodSamples; }

private:
    void clearLevels() noexcept;

    std::array<float, maximumChannels> peaks {};
    std::array<std::atomic<float>, maximumChannels> levels;
    int numChannels = 0;
    int updatePeriodSamples = 1470;
    int samplesToNextUpdate = 0;
    std::atomic<bool> levelsRead { false };
};

} // namespace mivo
