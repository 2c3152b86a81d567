// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/mivo_ReverbModule.h"

#include "core/ParameterFactories.h"

#include <BinaryData.h>

namespace mivo
{

namespace
{

// Convolves the input with one of several built-in impulse responses and blends the result with
// the dry signal. The table ties each menu entry to a binary resource; the constructor looks all
// of them up once, so a later mode change only hands the reverb a pointer to a stored source. Both
// prepare and parameterChanged choose the response, while process copies the input to a separate
// wet buffer, runs the reverb there and mixes back into the host buffer.
struct ModeEntry
{
    const char* choice;
    const char* resource;
};

// Modes are tied to their responses by name, never by the order of the resource list.
constexpr ModeEntry modeTable[mivo_ReverbModule::numModes] = {
    { "Reverb - Hall", "Hall_wav" },
    { "Reverb - Room", "Room_wav" },
    { "Reverb - Room Small", "Room_Small_LR_wav" },
    { "Reverb - LoFi", "Lofi_LR_wav" },
    { "Reverb - Space", "Space_wav" },
    { "Reverb - Spring", "Spring1_LR_wav" },
};

} // namespace

mivo_ReverbModule::mivo_ReverbModule (const juce::String& moduleID, const juce::String& displayName)
    : ModuleBase (moduleID, displayName)
{
    for (int mode = 0; mode < numModes; ++mode)
        sources[(size_t) mode] = getImpulseResponse (mode);
}

const char* mivo_ReverbModule::getImpulseResponseName (int mode)
{
    // The range check comes first, so an invalid mode gives null instead of reading past the
    // table.
    return mode >= 0 && mode < numModes ? modeTable[mode].resource : nullptr;
}

ombrixal::ConvolutionReverb::MemorySource mivo_ReverbModule::getImpulseResponse (int mode)
{
    if (auto* name = getImpulseResponseName (mode))
    {
        int size = 0;
        // An unknown resource name gives null here, and the function then falls through to the
        // empty source.
        if (auto* data = BinaryData::getNamedResource (name, size))
            return { data, (size_t) size };
    }

    return {};
}

ombrixal::ParameterList mivo_ReverbModule::createParameters()
{
    const auto& id = moduleInfo.id;
    juce::StringArray choices;

    // Building the menu from the table makes a choice's index equal to its mode number, which
    // loadImpulseResponse relies on.
    for (const auto& entry : modeTable)
        choices.add (entry.choice);

    ombrixal::ParameterList parameters;
    parameters.push_back (ombrixal::createBoolParameter (id + "Active", "Active", false));
    parameters.push_back (ombrixal::createChoiceParameter (id + "Mode", "Mode", choices, 0));
    parameters.push_back (ombrixal::createFloatParameter (id + "Decay", "Decay", { 0.0f, 1.0f }, 1.0f,
                                                          ombrixal::linearMapping, ombrixal::percentOfOneText));
    parameters.push_back (ombrixal::createFloatParameter (id + "Mix", "Mix", { 0.0f, 1.0f }, 0.23f,
                                                          ombrixal::linearMapping, ombrixal::percentOfOneText));
    return parameters;
}

void mivo_ReverbModule::parameterChanged (const juce::String& parameterID, float newValue)
{
    // may run on the audio thread (host automation): only atomic stores here, the worker does the rest
    if (parameterID == moduleInfo.id + "Mode")
    {
        loadImpulseResponse ((int) newValue);
    }
    else if (parameterID == moduleInfo.id + "Decay")
    {
        // The new decay is stored before the current response is selected again, the same order as
        // in prepare.
        reverb.setParameter (0, newValue);
        loadImpulseResponse ((int) getParameterValue (modeIndex));
    }
}

void mivo_ReverbModule::loadImpulseResponse (int mode) noexcept
{
    // The reverb gets the address of a member, so sources must stay in place while the reverb can
    // use it. An invalid mode keeps the present selection.
    if (mode >= 0 && mode < numModes)
        reverb.setImpulseResponse (&sources[(size_t) mode]);
}

void mivo_ReverbModule::prepare (const ombrixal::PrepareInfo& info)
{
    mixer.prepare (info);
    reverb.prepare (info);
    // At least 1, because process advances its loop by this amount.
    maximumBlockSize = juce::jmax (1, info.maximumBlockSize);
    wetBuffer.setSize (juce::jmax (1, info.numChannels), maximumBlockSize);
    wetBuffer.clear();
    reverb.setParameter (0, getParameterValue (decayIndex));
    loadImpulseResponse ((int) getParameterValue (modeIndex));
}

void mivo_ReverbModule::process (juce::AudioBuffer<float>& buffer, ombrixal::ProcessContext& context)
{
    // With a size of 0 the chunk loop would never move forward.
    if (maximumBlockSize == 0)
        return;

    const int total = juce::jmin (context.numSamples, buffer.getNumSamples());
    const int hostChannels = juce::jmin (buffer.getNumChannels(), wetBuffer.getNumChannels());
    // Read before the loop, because asking a JUCE buffer for write pointers drops its cleared
    // flag.
    const bool inputClear = buffer.hasBeenCleared();

    // blocks longer than prepared are taken in chunks of the prepared size
    for (int start = 0; start < total; start += maximumBlockSize)
    {
        // With 512 prepared and 1200 samples to do, the chunks are 512, 512 and 176.
        const int n = juce::jmin (maximumBlockSize, total - start);
        // Both buffers only refer to existing samples: this one moves along the host block, while
        // the wet one starts at 0 for each chunk.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), hostChannels, start, n);
        juce::AudioBuffer<float> wet (wetBuffer.getArrayOfWritePointers(), wetBuffer.getNumChannels(), 0, n);

        // The reverb overwrites its input, so it works on a copy and the dry signal survives in
        // the host buffer for the mixer.
        for (int c = 0; c < wetBuffer.getNumChannels(); ++c)
        {
            // wet channels the host buffer lacks (mono output) are cleared, never fed back
            if (c < hostChannels && ! inputClear)
                wet.copyFrom (c, 0, block, c, 0, n);
            else
                juce::FloatVectorOperations::clear (wet.getWritePointer (c), n);
        }

        ombrixal::ProcessContext chunk;
        // The chunk needs its own length, since the caller's count covers the whole block.
        chunk.numSamples = n;
        chunk.position = context.position;
        chunk.nonRealtime = context.nonRealtime;
        chunk.midi = context.midi;

        reverb.setParameter (0, getParameterValue (decayIndex));
        reverb.process (wet, chunk);

        mixer.setMix (getParameterValue (mixIndex));
        // The host block is both dry input and output, so the mix replaces it in place.
        mixer.process (block, block, wet, chunk);
    }
}

} // namespace mivo
