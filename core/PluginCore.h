// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/IPluginCore.h"
#include "core/IPluginFactory.h"
#include "core/ImageManager.h"
#include "core/PreferenceManager.h"
#include "core/PresetManager.h"
#include "engine/dsp/DryWetMixer.h"
#include "engine/dsp/FixedDelay.h"
#include "engine/dsp/LinearSmoother.h"

namespace ombrixal
{

/** The product-independent heart of the plug-in: parameters, presets, preferences, images,
    the module chain and the output stage that mixes a latency-aligned dry copy with the chain.
*/
class PluginCore : public IPluginCore,
                   public PresetManagerListener
{
public:
    PluginCore (juce::AudioProcessor& processor, IPluginFactory& factory);
    ~PluginCore() override;

    void reset() override;
    void prepare (const PrepareInfo& info) override;
    void process (juce::AudioBuffer<float>& buffer, ProcessContext& context) override;
    int getLatencySamples() override;

    const PluginInfo& getPluginInfo() override                      { return info; }
    juce::AudioProcessorValueTreeState& getValueTreeState() override { return valueTreeState; }
    IPresetManager& getPresetManager() override                     { return presetManager; }
    std::vector<std::unique_ptr<IModule>>& getModules() override     { return modules; }
    IImageManager& getImageManager() override                       { return imageManager; }
    IPreferenceManager& getPreferenceManager() override             { return preferenceManager; }

    void loadState (const juce::XmlElement* state, bool isHostState) override;
    void saveState (juce::XmlElement* state, bool isHostState) override;

    /** The module with this identifier, or null. */
    IModule* findModule (const juce::String& moduleID);

private:
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (IPluginFactory& factory);
    void addGlobalParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout);
    void addModuleParameterGroup (IModule& module, juce::AudioProcessorValueTreeState::ParameterLayout& layout);
    void attachModule (IModule& module, juce::AudioProcessorValueTreeState& tree);
    void detachModule (IModule& module, juce::AudioProcessorValueTreeState& tree);

    void processChunk (juce::AudioBuffer<float>& buffer, ProcessContext& context);
    float getRawValue (const char* parameterID) const;
    void setParameterNotifyingHost (const char* parameterID, float rawValue);

    juce::AudioProcessor& processor;
    PluginOptions options;
    PluginInfo info;
    PreferenceManager preferenceManager;
    PresetManager presetManager;
    std::vector<std::unique_ptr<IModule>> modules;
    ImageManager imageManager;
    DryWetMixer dryWetMixer { 44100.0, 0.015f };
    LinearSmoother outputGainSmoother { 44100.0, 0.015f };
    juce::AudioBuffer<float> wetBuffer;
    juce::AudioBuffer<float> dryBuffer;
    juce::AudioProcessorValueTreeState valueTreeState;
    FixedDelay dryDelay { maximumDryDelaySamples };

    // The global parameters' raw values, looked up once (null when the option is off).
    std::atomic<float>* globalBypass = nullptr;
    std::atomic<float>* globalMix = nullptr;
    std::atomic<float>* globalOutputVolume = nullptr;
    PrepareInfo preparedFor { 44100.0, 0, 0 };   // numChannels 0 until the first prepare
    juce::MidiBuffer chunkMidi;                   // a host block longer than announced is split

    static constexpr int maximumDryDelaySamples = 44100;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginCore)
};

} // namespace ombrixal
