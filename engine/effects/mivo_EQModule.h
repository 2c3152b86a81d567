// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Module.h"
#include "engine/effects/EQBand.h"

namespace mivo
{

/** Three bands in series: a low shelf, a peak and a high shelf. */
class mivo_EQModule : public ombrixal::ModuleBase
{
public:
    enum ParameterIndex { active = 0, frequency1 = 1, gain1 = 2, frequency2 = 3, gain2 = 4, frequency3 = 5, gain3 = 6 };

    mivo_EQModule (const juce::String& moduleID, const juce::String& displayName);

    /** [message thread] Active, then frequency and gain of the low, mid and high band. */
    ombrixal::ParameterList createParameters() override;

    /** [preparing thread] */
    void reset() override;

    /** [preparing thread] May allocate. */
    void prepare (const ombrixal::PrepareInfo& info) override;

    /** [audio thread] */
    void process (juce::AudioBuffer<float>& buffer, ombrixal::ProcessContext& context) override;

    const ombrixal::EQBand& getBand (int index) const noexcept { return index <= 0 ? lowBand : index == 1 ? midBand : highBand; }

private:
    ombrixal::EQBand lowBand, midBand, highBand;
};

} // namespace mivo
