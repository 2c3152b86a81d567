// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/mivo_HighPassFilterModule.h"

#include "core/ParameterFactories.h"

namespace mivo
{

// Sends the buffer through one ladder filter in place, with its type fixed to high-pass here and
// the rest of its settings refreshed from the parameters at the start of each block. Both reset
// and prepare go straight to the filter, which holds all the audio state.
mivo_HighPassFilterModule::mivo_HighPassFilterModule (const juce::String& moduleID, const juce::String& displayName)
    : ModuleBase (moduleID, displayName)
{
    filter.setParameter (ombrixal::LadderFilter::typeParameter, (float) ombrixal::LadderFilter::highPass);
}

ombrixal::ParameterList mivo_HighPassFilterModule::createParameters()
{
    using namespace ombrixal;
    const auto& id = moduleInfo.id;

    ParameterList parameters;
    // Positions must follow ParameterIndex, since process fetches values by index.
    parameters.push_back (createBoolParameter (id + "Active", "Active", false));
    parameters.push_back (createFloatParameter (id + "Cutoff", "Cutoff", { 10.0f, 22000.0f }, 10.0f, fifthPowerMapping, hertzText));
    parameters.push_back (createFloatParameter (id + "Q", "Q", { 0.0f, 1.0f }, 0.0f, linearMapping, percentOfOneText));
    // The choice index itself, 0 or 1, is what process passes on as the slope.
    parameters.push_back (createChoiceParameter (id + "Slope", "Slope", { "12dB", "24dB" }, 0));
    return parameters;
}

void mivo_HighPassFilterModule::reset()
{
    filter.reset();
}

void mivo_HighPassFilterModule::prepare (const ombrixal::PrepareInfo& info)
{
    filter.prepare (info);
}

void mivo_HighPassFilterModule::process (juce::AudioBuffer<float>& buffer, ombrixal::ProcessContext& context)
{
    filter.setParameter (ombrixal::LadderFilter::cutoffParameter, getParameterValue (cutoffIndex));
    // Scales Q so that the filter's resonance tops out at 0.95 instead of 1.
    filter.setParameter (ombrixal::LadderFilter::resonanceParameter, getParameterValue (qIndex) * 0.95f);
    filter.setParameter (ombrixal::LadderFilter::slopeParameter, getParameterValue (slopeIndex));
    filter.process (buffer, context);
}

} // namespace mivo
