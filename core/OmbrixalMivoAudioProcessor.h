// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PluginCore.h"
#include "core/mivo_PluginFactory.h"

namespace ombrixal { class SynthModule; }

/** What the plug-in clients talk to: declares the bus, hands blocks to the core and writes the
    host state. Its own share of every state is the current source sound.
*/
class OmbrixalMivoAudioProcessor : public juce::AudioProcessor,
                                   public ombrixal::PresetManagerListener
{
public:
    OmbrixalMivoAudioProcessor();
    ~OmbrixalMivoAudioProcessor() override;

    const juce::String getName() const override { return "Ombrixal Mivo"; }
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void loadState (const juce::XmlElement* state, bool isHostState) override;
    void saveState (juce::XmlElement* state, bool isHostState) override;

    /** [message thread] Asks the sampler to load a source folder on its loader thread. */
    void setSoundSource (juce::File folder);

    /** The installed source sounds' folder. */
    juce::File getSourcesFolder();

    /** The folder of the loaded source sound; empty when none is loaded. */
    juce::File getCurrentSource();

    /** The sampler's keyboard state, shared with the on-screen keyboard. */
    juce::MidiKeyboardState& getKeyboardState();

    ombrixal::IPluginCore& getCore() { return core; }

    /** The sampler module (the first of the chain), or null when the chain has none. */
    ombrixal::SynthModule* getSynthModule();

private:
    mivo::mivo_PluginFactory factory { "1.0.0" };
    ombrixal::PluginCore core;

    // Answers getKeyboardState safely should the first module not be the sampler.
    juce::MidiKeyboardState fallbackKeyboardState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixalMivoAudioProcessor)
};
