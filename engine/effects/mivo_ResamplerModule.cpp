// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/mivo_ResamplerModule.h"

#include "core/ParameterFactories.h"

namespace mivo
{

// Wraps a resampling engine that is addressed by parameter numbers, passes it the target rate and
// both filter switches, and publishes its latency in moduleInfo. The same helper feeds the engine
// before it is prepared and again for every block.
mivo_ResamplerModule::mivo_ResamplerModule (const juce::String& moduleID, const juce::String& displayName)
    : ModuleBase (moduleID, displayName)
{
    // Nothing else in this class writes engine parameters 4 and 5, so these values hold from here
    // on.
    engine.setParameter (4, 1.0f);
    engine.setParameter (5, 96.0f);
}

ombrixal::ParameterList mivo_ResamplerModule::createParameters()
{
    const auto& id = moduleInfo.id;
    ombrixal::ParameterList parameters;
    parameters.push_back (ombrixal::createBoolParameter (id + "Active", "Active", false));
    parameters.push_back (ombrixal::createFloatParameter (id + "SampleRate", "Resample Freq", { 44.1f, 44100.0f }, 44100.0f,
                                                          ombrixal::sampleRateStepsMapping, ombrixal::hertzText));
    parameters.push_back (ombrixal::createChoiceParameter (id + "PreFilter", "Pre Filter", { "Off", "On" }, 1));
    parameters.push_back (ombrixal::createChoiceParameter (id + "PostFilter", "Post Filter", { "Off", "On" }, 1));
    return parameters;
}

void mivo_ResamplerModule::applyParameters() noexcept
{
    // Engine numbers and parameter indices differ: the pre-filter is engine number 2 but also
    // index 2, while the post-filter is 3 in both, and engine number 1 isn't set.
    engine.setParameter (0, getParameterValue (sampleRateIndex));
    engine.setParameter (2, getParameterValue (preFilterIndex));
    engine.setParameter (3, getParameterValue (postFilterIndex));
}

void mivo_ResamplerModule::prepare (const ombrixal::PrepareInfo& info)
{
    // the first designs use the current target rate, so no default cutoff is ever heard
    if (moduleInfo.parameterValues.size() > postFilterIndex)
        applyParameters();

    engine.prepare (info);
    // Read after the engine's prepare, so the figure belongs to the new setup.
    moduleInfo.latencySamples = engine.getLatency();
}

void mivo_ResamplerModule::process (juce::AudioBuffer<float>& buffer, ombrixal::ProcessContext& context)
{
    moduleInfo.latencySamples = engine.getLatency();
    applyParameters();
    engine.process (buffer, context);
}

} // namespace mivo
