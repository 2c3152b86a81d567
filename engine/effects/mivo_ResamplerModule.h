// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Module.h"
#include "engine/effects/ResamplerEngine.h"

namespace mivo
{

/** The resampler stage: lowers the sample rate; the only module that reports a latency. */
class mivo_ResamplerModule : public ombrixal::ModuleBase
{
public:
    mivo_ResamplerModule (const juce::String& moduleID, const juce::String& displayName);

    ombrixal::ParameterList createParameters() override;
    void reset() override { engine.reset(); }
    void prepare (const ombrixal::PrepareInfo& info) override;
    void process (juce::AudioBuffer<float>& buffer, ombrixal::ProcessContext& context) override;

    ombrixal::ResamplerEngine& getEngine() noexcept { return engine; }

private:
    enum ParameterIndex { activeIndex = 0, sampleRateIndex, preFilterIndex, postFilterIndex };

    void applyParameters() noexcept;

    ombrixal::ResamplerEngine engine;
};

} // namespace mivo
