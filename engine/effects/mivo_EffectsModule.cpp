// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/mivo_EffectsModule.h"

#include "core/ParameterFactories.h"

namespace mivo
{

// Turns one Amount, Rate and Stereo setting into the units of three modulation engines and runs
// just the selected one on the buffer. All three are prepared together, so Mode can change between
// blocks without a new prepare. An engine that isn't selected gets neither settings nor audio, and
// keeps its state until it is chosen again.
mivo_EffectsModule::mivo_EffectsModule (const juce::String& moduleID, const juce::String& displayName)
    : ombrixal::ModuleBase (moduleID, displayName)
{
}

ombrixal::ParameterList mivo_EffectsModule::createParameters()
{
    using namespace ombrixal;
    const auto& id = moduleInfo.id;

    ParameterList parameters;
    parameters.push_back (createBoolParameter (id + "Active", "Active", false));
    // The choice's position is its value, so these names must stay in the order of the Mode enum.
    parameters.push_back (createChoiceParameter (id + "Mode", "Mode",
                                                 { "Effect - Chorus", "Effect - Vibe", "Effect - Tremolo" }, 0));
    parameters.push_back (createFloatParameter (id + "Amount", "Amount", { 0.0f, 100.0f }, 25.0f, linearMapping, percentText));
    parameters.push_back (createFloatParameter (id + "Rate", "Rate", { 0.0f, 1.0f }, 0.5f, linearMapping, percentOfOneText));
    parameters.push_back (createChoiceParameter (id + "Stereo", "Stereo", { "Mono", "Stereo" }, 1));
    return parameters;
}

void mivo_EffectsModule::reset()
{
    chorus.reset();
    tremolo.reset();
}

void mivo_EffectsModule::prepare (const ombrixal::PrepareInfo& info)
{
    chorus.prepare (info);
    // This call also clears the vibe's filter histories and restarts its phase, which reset leaves
    // alone.
    vibe.setSampleRate ((float) info.sampleRate);
    tremolo.prepare (info);
}

void mivo_EffectsModule::process (juce::AudioBuffer<float>& buffer, ombrixal::ProcessContext& context)
{
    const int selected = (int) getParameterValue (mode);
    // Amount is stored as 0 to 100, while the engines' formulas below expect 0 to 1.
    const float a = getParameterValue (amount) / 100.0f;
    const float r = getParameterValue (rate);
    const float s = getParameterValue (stereo);

    switch (selected)
    {
        case chorusMode:
            chorus.setParameter (ombrixal::ChorusEngine::baseDelayMs, 0.64f);
            // Maps Rate 0 to 1 onto 0.01 to 5 Hz; the default 0.5 gives 2.505 Hz.
            chorus.setParameter (ombrixal::ChorusEngine::rateHz, 4.99f * r + 0.01f);
            chorus.setParameter (ombrixal::ChorusEngine::depthMs, 12.16f * a);
            chorus.setParameter (ombrixal::ChorusEngine::stereo, s);
            // The mix rises with Amount up to a quarter and then stays at half wet: 0.1 gives 0.2,
            // and 0.25 or more gives 0.5.
            chorus.setParameter (ombrixal::ChorusEngine::mix, a < 0.25f ? 2.0f * a : 0.5f);
            chorus.process (buffer, context);
            break;

        case vibeMode:
        {
            vibe.setParameter (ombrixal::VibeEngine::mix, 0.52f);
            // Rates under 0.05 are held at 0.05 Hz; from there the line applies, with 0.7595 Hz at
            // 0.05 and 15 Hz at 1.
            vibe.setParameter (ombrixal::VibeEngine::speed, r < 0.05f ? 0.05f : 14.99f * r + 0.01f);
            vibe.setParameter (ombrixal::VibeEngine::depth, a);
            vibe.setParameter (ombrixal::VibeEngine::rightPhase, s >= 0.5f ? 180.0f : 0.0f);

            if (const auto* position = context.position)
                vibe.setTransport (position->ppqPosition, position->bpm, position->isPlaying);
            else
                vibe.setTransport (0.0, 120.0, false);

            // The smaller count keeps the engine inside the buffer when the two lengths differ.
            const int numSamples = juce::jmin (context.numSamples, buffer.getNumSamples());
            auto* const* data = buffer.getArrayOfWritePointers();

            // Channels after the second are left as they are, and a buffer without channels is
            // skipped.
            if (buffer.getNumChannels() > 1)
                vibe.processStereo (data[0], data[1], data[0], data[1], numSamples);
            else if (buffer.getNumChannels() == 1)
                vibe.processMono (data[0], data[0], numSamples);
            break;
        }

        case tremoloMode:
            tremolo.setParameter (ombrixal::TremoloEngine::rateHz, 14.99f * r + 0.01f);
            tremolo.setParameter (ombrixal::TremoloEngine::depth, a);
            tremolo.setParameter (ombrixal::TremoloEngine::stereo, s);
            tremolo.process (buffer, context);
            break;

        default:
            break;
    }
}

} // namespace mivo
