// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Module.h"
#include "engine/dsp/LadderFilter.h"

namespace mivo
{

/** The chain's high-pass stage: one ladder filter over the whole instrument. */
class mivo_HighPassFilterModule : public ombrixal::ModuleBase
{
public:
    enum ParameterIndex { activeIndex = 0, cutoffIndex = 1, qIndex = 2, slopeIndex = 3 };

    mivo_HighPassFilterModule (const juce::String& moduleID = "HPF", const juce::String& displayName = "HPF");

    /** [message thread] Active, Cutoff, Q, Slope. */
    ombrixal::ParameterList createParameters() override;

    /** [preparing thread] */
    void reset() override;
    void prepare (const ombrixal::PrepareInfo& info) override;

    /** [audio thread] Always filters; "Active" is stored only. */
    void process (juce::AudioBuffer<float>& buffer, ombrixal::ProcessContext& context) override;

private:
    ombrixal::LadderFilter filter;
};

} // namespace mivo
