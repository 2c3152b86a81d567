// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/mivo_EQModule.h"

#include "core/ParameterFactories.h"

namespace mivo
{

// Shapes the buffer in place with three filters run one after another, whose types and resonance
// are fixed at construction. The parameters that createParameters lists are read back by position
// in process, which hands frequency and gain to the bands before any audio runs through them. Call
// prepare before the first process, so that each band knows the stream's format.
mivo_EQModule::mivo_EQModule (const juce::String& moduleID, const juce::String& displayName)
    : ombrixal::ModuleBase (moduleID, displayName)
{
    using Band = ombrixal::EQBand;
    lowBand.setParameter (Band::type, Band::lowShelf);
    midBand.setParameter (Band::type, Band::peak);
    highBand.setParameter (Band::type, Band::highShelf);

    // Resonance has no parameter of its own; process never writes it, so this value stays.
    for (auto* band : { &lowBand, &midBand, &highBand })
        band->setParameter (Band::resonance, 0.25f);
}

ombrixal::ParameterList mivo_EQModule::createParameters()
{
    using namespace ombrixal;
    const auto& id = moduleInfo.id;

    ParameterList parameters;
    // The order of these calls must match ParameterIndex, because process looks values up by
    // index: Frequency2 is the fourth entry and so index 3.
    parameters.push_back (createBoolParameter (id + "Active", "Active", false));
    parameters.push_back (createFloatParameter (id + "Frequency1", "Low Freq", { 20.0f, 20000.0f }, 150.0f, fifthPowerMapping, hertzText));
    parameters.push_back (createFloatParameter (id + "Gain1", "Low Gain", { -20.0f, 20.0f }, 0.0f, linearMapping, decibelsText));
    parameters.push_back (createFloatParameter (id + "Frequency2", "Mid Freq", { 20.0f, 20000.0f }, 1000.0f, fifthPowerMapping, hertzText));
    parameters.push_back (createFloatParameter (id + "Gain2", "Mid Gain", { -20.0f, 20.0f }, 0.0f, linearMapping, decibelsText));
    parameters.push_back (createFloatParameter (id + "Frequency3", "High Freq", { 20.0f, 20000.0f }, 3000.0f, fifthPowerMapping, hertzText));
    parameters.push_back (createFloatParameter (id + "Gain3", "High Gain", { -20.0f, 20.0f }, 0.0f, linearMapping, decibelsText));
    return parameters;
}

void mivo_EQModule::reset()
{
    lowBand.reset();
    midBand.reset();
    highBand.reset();
}

void mivo_EQModule::prepare (const ombrixal::PrepareInfo& info)
{
    lowBand.prepare (info);
    midBand.prepare (info);
    highBand.prepare (info);
}

void mivo_EQModule::process (juce::AudioBuffer<float>& buffer, ombrixal::ProcessContext& context)
{
    using Band = ombrixal::EQBand;

    // Settings are written once per block, ahead of all three process calls, so automation inside
    // a block takes effect at the next one.
    lowBand.setParameter (Band::frequency, getParameterValue (frequency1));
    lowBand.setParameter (Band::gainDb, getParameterValue (gain1));
    midBand.setParameter (Band::frequency, getParameterValue (frequency2));
    midBand.setParameter (Band::gainDb, getParameterValue (gain2));
    highBand.setParameter (Band::frequency, getParameterValue (frequency3));
    highBand.setParameter (Band::gainDb, getParameterValue (gain3));

    // Each band filters the previous band's output, so overlapping gains add up in decibels.
    lowBand.process (buffer, context);
    midBand.process (buffer, context);
    highBand.process (buffer, context);
}

} // namespace mivo
