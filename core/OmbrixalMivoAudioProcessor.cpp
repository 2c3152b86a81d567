// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/OmbrixalMivoAudioProcessor.h"

#include "core/Folders.h"
#include "engine/synth/SynthModule.h"
#include "ui/editor/OmbrixalMivoAudioProcessorEditor.h"

// Connects the host to the core: each block is joined with the host's transport position and MIDI
// in one context and passed to the core, which overwrites the buffer. Host state is one XML
// element that the core and then this object write and read in turn; the constructor also
// registers this object as a listener for preset states. The sampler is looked up as the first
// module of the chain on each use, and source and keyboard requests go through that lookup.
OmbrixalMivoAudioProcessor::OmbrixalMivoAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      core (*this, factory)
{
    core.getPresetManager().addListener (this);
}

// Unregisters while the core still exists; members are destroyed only after this body.
OmbrixalMivoAudioProcessor::~OmbrixalMivoAudioProcessor()
{
    core.getPresetManager().removeListener (this);
}

void OmbrixalMivoAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // The middle value stays 2 whatever the bus layout, mono included.
    core.prepare ({ sampleRate, 2, maximumExpectedSamplesPerBlock });
}

void OmbrixalMivoAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Flushes denormal floats to zero until the method returns; decaying signals would otherwise
    // slow the arithmetic badly.
    juce::ScopedNoDenormals noDenormals;

    // No audio comes in: what the host left in its output buffers is not input to the chain.
    for (int ch = getTotalNumInputChannels(); ch < buffer.getNumChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    // Starts from JUCE's defaults, 120 BPM and 4/4, so the chain gets a usable position even
    // without a play head.
    juce::AudioPlayHead::CurrentPositionInfo position;
    position.resetToDefault();

    if (auto* host = getPlayHead())
    {
        // Asked afresh for each block, because a play head's position is only meaningful inside
        // this callback.
        if (const auto hostPosition = host->getPosition())
        {
            // Hosts may leave out any of these: a missing tempo keeps the default, missing times
            // become 0.
            position.bpm = hostPosition->getBpm().orFallback (position.bpm);
            position.ppqPosition = hostPosition->getPpqPosition().orFallback (0.0);
            position.ppqPositionOfLastBarStart = hostPosition->getPpqPositionOfLastBarStart().orFallback (0.0);
            position.timeInSamples = hostPosition->getTimeInSamples().orFallback (0);
            position.timeInSeconds = hostPosition->getTimeInSeconds().orFallback (0.0);
            position.editOriginTime = hostPosition->getEditOriginTime().orFallback (0.0);
            position.frameRate = hostPosition->getFrameRate().orFallback (juce::AudioPlayHead::FrameRate());
            position.isPlaying = hostPosition->getIsPlaying();
            position.isRecording = hostPosition->getIsRecording();
            position.isLooping = hostPosition->getIsLooping();

            // Both numbers arrive together, so the signature is either replaced whole or stays
            // 4/4.
            if (const auto signature = hostPosition->getTimeSignature())
            {
                position.timeSigNumerator = signature->numerator;
                position.timeSigDenominator = signature->denominator;
            }

            if (const auto loop = hostPosition->getLoopPoints())
            {
                position.ppqLoopStart = loop->ppqStart;
                position.ppqLoopEnd = loop->ppqEnd;
            }
        }
    }

    // The context points to a local position and the host's MIDI buffer, so neither pointer may be
    // kept beyond the process call.
    ombrixal::ProcessContext context;
    context.numSamples = buffer.getNumSamples();
    context.position = &position;
    context.nonRealtime = false;
    context.midi = &midi;

    core.process (buffer, context);
}

juce::AudioProcessorEditor* OmbrixalMivoAudioProcessor::createEditor()
{
    return new OmbrixalMivoAudioProcessorEditor (*this);
}

bool OmbrixalMivoAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    if (layouts.outputBuses.isEmpty())
        return false;

    // Only the main output decides; a disabled one equals neither set and is refused.
    const auto main = layouts.getMainOutputChannelSet();
    return main == juce::AudioChannelSet::mono() || main == juce::AudioChannelSet::stereo();
}

//==============================================================================
void OmbrixalMivoAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement state (core.getPluginInfo().getStateTagName());
    core.saveState (&state, true);
    saveState (&state, true);
    copyXmlToBinary (state, destData);
}

void OmbrixalMivoAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Data in another format gives a null element, on which loadState below leaves the current
    // sound alone.
    const auto state = getXmlFromBinary (data, sizeInBytes);
    core.loadState (state.get(), true);
    loadState (state.get(), true);
}

void OmbrixalMivoAudioProcessor::saveState (juce::XmlElement* state, bool)
{
    if (state == nullptr)
        return;

    // The folder the sampler last asked for: while a sound loads, or before the first prepare,
    // the loaded folder is still empty and the state would lose the source.
    auto* synth = getSynthModule();
    const auto folder = synth != nullptr ? synth->getSourceFolder() : getCurrentSource();

    auto* source = state->createNewChildElement ("SourceName");
    source->addTextElement (folder.getFullPathName());
}

void OmbrixalMivoAudioProcessor::loadState (const juce::XmlElement* state, bool)
{
    if (state == nullptr)
        return;

    auto* source = state->getChildByName ("SourceName");

    // A state without this element keeps the current sound.
    if (source == nullptr)
        return;

    // Outside input: a Windows path of the Sources folder maps to ours; a relative name is
    // resolved below the Sources folder, never against the working folder.
    const auto& info = core.getPluginInfo();
    // Mapping has to precede the isAbsolute test: a "C:/" path does not start with a slash and
    // would be taken for a relative name.
    const auto text = ombrixal::Folders::mapForeignPath (source->getAllSubText(), info.getCompany(), info.getProductName());
    const auto sources = getSourcesFolder();

    // "Piano" and a Windows path ending in "/Presets/Sources/Piano" both reach Piano below our
    // Sources folder; other paths starting with a slash are used as they are.
    setSoundSource (ombrixal::Folders::isAbsolute (text) ? juce::File (text) : sources.getChildFile (text));
}

//==============================================================================
ombrixal::SynthModule* OmbrixalMivoAudioProcessor::getSynthModule()
{
    auto& modules = core.getModules();
    // The empty test comes first, as front() on an empty vector is undefined. The cast gives null
    // when the first module is of another type.
    return modules.empty() ? nullptr : dynamic_cast<ombrixal::SynthModule*> (modules.front().get());
}

// Without a sampler the request is dropped.
void OmbrixalMivoAudioProcessor::setSoundSource (juce::File folder)
{
    if (auto* synth = getSynthModule())
        synth->setSource (folder);
}

juce::File OmbrixalMivoAudioProcessor::getSourcesFolder()
{
    const auto& info = core.getPluginInfo();
    return ombrixal::Folders::getSourcesFolder (info.getCompany(), info.getProductName());
}

// Reports what the sound manager holds, whereas saveState writes what was last requested; the two
// can differ during a load.
juce::File OmbrixalMivoAudioProcessor::getCurrentSource()
{
    auto* synth = getSynthModule();
    return synth != nullptr ? synth->getSoundManager().getSourceFile() : juce::File();
}

juce::MidiKeyboardState& OmbrixalMivoAudioProcessor::getKeyboardState()
{
    auto* synth = getSynthModule();
    // The fallback is a member, not a local, so the returned reference stays valid after the call.
    return synth != nullptr ? synth->getKeyboardState() : fallbackKeyboardState;
}

// JUCE's plug-in wrappers call this to create an instance, and they own the result.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OmbrixalMivoAudioProcessor();
}
