// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/mivo_MovementModule.h"

#include "core/ParameterFactories.h"

namespace mivo
{

// Derives two modulation rates, a depth and a mix from Mode, Depth and Rate, then lets the engine
// process the buffer in place. The mode decides which formulas apply, and the engine receives the
// complete set before it runs.
mivo_MovementModule::mivo_MovementModule (const juce::String& moduleID, const juce::String& displayName)
    : ombrixal::ModuleBase (moduleID, displayName)
{
}

ombrixal::ParameterList mivo_MovementModule::createParameters()
{
    using namespace ombrixal;
    const auto& id = moduleInfo.id;

    ParameterList parameters;
    parameters.push_back (createBoolParameter (id + "Active", "Active", false));
    parameters.push_back (createChoiceParameter (id + "Mode", "Mode", { "Random", "Fixed" }, 0));
    parameters.push_back (createFloatParameter (id + "Depth", "Depth", { 0.0f, 1.0f }, 0.0f, linearMapping, percentOfOneText));
    // Rate is a factor on the frequencies set in process, not a frequency: 0.5 halves them.
    parameters.push_back (createFloatParameter (id + "Rate", "Rate", { 0.5f, 1.5f }, 1.0f, linearMapping, percentOfOneText));
    return parameters;
}

void mivo_MovementModule::reset()
{
    engine.reset();
}

void mivo_MovementModule::prepare (const ombrixal::PrepareInfo& info)
{
    engine.prepare (info);
}

void mivo_MovementModule::process (juce::AudioBuffer<float>& buffer, ombrixal::ProcessContext& context)
{
    using Engine = ombrixal::MovementEngine;

    const int m = (int) getParameterValue (mode);
    const float d = getParameterValue (depth);
    const float r = getParameterValue (rate);
    float mix = 0.0f;

    if (m == randomMode)
    {
        // Depth also speeds up the random movement: at depth 0.5 and rate 1 the two rates are 0.3
        // Hz and 5.465 Hz.
        engine.setParameter (Engine::rate1Hz, (0.2f * d + 0.2f) * r);
        engine.setParameter (Engine::rate2Hz, (3.73f * d + 3.6f) * r);
        // The mix stays 0 up to a depth of 0.25 and then climbs: 0.5 gives about 0.333, and 1
        // gives just under 1.
        mix = d > 0.25f ? (float) (1.333 * ((double) d - 0.25)) : 0.0f;
    }
    else if (m == fixedMode)
    {
        engine.setParameter (Engine::rate1Hz, 0.6f * r);
        engine.setParameter (Engine::rate2Hz, 11.0f * r);
        mix = 0.075f * ombrixal::exponentialFrom0To1 (d, 0.0f, 1.0f, 4.0f);
    }

    engine.setParameter (Engine::random, m == randomMode ? 1.0f : 0.0f);
    // Full depth means 10 ms in random mode and 15 ms in fixed mode.
    engine.setParameter (Engine::depthMs, m == randomMode ? d * 10.0f : d * 15.0f);
    engine.setParameter (Engine::mix, mix);
    engine.setParameter (Engine::glide, 1.0f);
    engine.process (buffer, context);
}

} // namespace mivo
