// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PluginCore.h"

#include "core/Folders.h"
#include "core/ParameterFactories.h"
#include "core/UISizes.h"

namespace ombrixal
{

// Runs audio through the modules in series, mixes the result with a delayed dry copy, and carries
// parameter state to and from the host and preset files. Construction builds one parameter tree
// from the global options and the modules, hands the modules their value pointers, then registers
// for presets, which can load one at once. Until prepare has sized the buffers, process only
// clears its output. After that it passes blocks to processChunk, split when they are too long.
// saveState and loadState serve both host sessions and presets, and a preset leaves some global
// settings as the user had them.
PluginCore::PluginCore (juce::AudioProcessor& owner, IPluginFactory& factory)
    : processor (owner),
      options (factory.getOptions()),
      info (factory.getPluginInfo()),
      preferenceManager (info),
      presetManager (info, preferenceManager),
      modules (factory.createModules()),
      valueTreeState (processor, nullptr, "Parameters", createParameterLayout (factory))
{
    // This type name also becomes the XML tag that saveState writes, and loadState looks the child
    // up by it, so the names must stay equal.
    valueTreeState.state = juce::ValueTree ("Parameters");   // the tree adds one child per parameter

    globalBypass = valueTreeState.getRawParameterValue ("GlobalBypass");
    globalMix = valueTreeState.getRawParameterValue ("GlobalMix");
    globalOutputVolume = valueTreeState.getRawParameterValue ("GlobalOutputVolume");

    for (auto& module : modules)
        attachModule (*module, valueTreeState);

    // Must come last: addListener calls loadState straight away when the current preset is valid,
    // and that needs the finished tree and attached modules.
    presetManager.addListener (this);
}

PluginCore::~PluginCore()
{
    presetManager.removeListener (this);
}

//==============================================================================
juce::AudioProcessorValueTreeState::ParameterLayout PluginCore::createParameterLayout (IPluginFactory&)
{
    // Runs while valueTreeState is still being constructed, so it may use only members declared
    // before it: options, preferenceManager and modules. Declaring modules after the tree would
    // make this loop read a vector that does not exist yet.
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    addGlobalParameters (layout);

    for (auto& module : modules)
        addModuleParameterGroup (*module, layout);

    return layout;
}

void PluginCore::addGlobalParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout)
{
    // getDouble gives the fallback for a stored value that is not finite or is huge, so the cast
    // to int stays in range. The preference only sets the parameter's default; a loaded host state
    // can replace it.
    const auto preferred = preferenceManager.getDouble ("GlobalUISize", 100.0);
    layout.add (createChoiceParameter ("GlobalUISize", "GlobalUISize", makeUISizeChoices(),
                                       getUISizeIndex ((int) preferred)));

    if (options.hasGlobalBypass)
        layout.add (createBoolParameter ("GlobalBypass", "GlobalBypass", false));

    if (options.hasGlobalMix)
    {
        layout.add (createBoolParameter ("GlobalMixLock", "GlobalMixLock", false));
        layout.add (createFloatParameter ("GlobalMix", "GlobalMix", { 0.0f, 1.0f }, 1.0f, linearMapping, percentOfOneText));
    }

    if (options.hasGlobalOutputVolume)
        layout.add (createFloatParameter ("GlobalOutputVolume", "GlobalOutputVolume", { 0.0f, 2.0f }, 1.0f,
                                          linearMapping, percentOfOneText));
}

void PluginCore::addModuleParameterGroup (IModule& module, juce::AudioProcessorValueTreeState::ParameterLayout& layout)
{
    const auto& moduleInfo = module.getModuleInfo();
    auto group = std::make_unique<juce::AudioProcessorParameterGroup> (moduleInfo.id, moduleInfo.name, ":");

    for (auto& parameter : module.createParameters())
        group->addChild (std::move (parameter));

    layout.add (std::move (group));
}

void PluginCore::attachModule (IModule& module, juce::AudioProcessorValueTreeState& tree)
{
    juce::StringArray ids;

    // These parameters are made only to read their IDs and are then dropped; the tree owns the set
    // made for the layout. A module must therefore return the same IDs on every call, and
    // parameterValues follows their order.
    for (auto& parameter : module.createParameters())
        ids.add (parameter->getParameterID());

    auto& values = module.getModuleInfo().parameterValues;
    values.clear();

    for (const auto& id : ids)
        values.push_back (tree.getRawParameterValue (id));

    for (const auto& id : ids)
        tree.addParameterListener (id, &module);

    // Registering does not report the present value, so each module is told once by hand. The
    // pointers are already filled in, so a module can read its other values during this call.
    for (const auto& id : ids)
        if (auto* value = tree.getRawParameterValue (id))
            module.parameterChanged (id, value->load());
}

void PluginCore::detachModule (IModule& module, juce::AudioProcessorValueTreeState& tree)
{
    for (auto& parameter : module.createParameters())
        tree.removeParameterListener (parameter->getParameterID(), &module);
}

IModule* PluginCore::findModule (const juce::String& moduleID)
{
    for (auto& module : modules)
        if (module->getModuleInfo().id == moduleID)
            return module.get();

    return nullptr;
}

//==============================================================================
void PluginCore::prepare (const PrepareInfo& prepareInfo)
{
    for (auto& module : modules)
        module->prepare (prepareInfo);

    dryWetMixer.setSampleRate (prepareInfo.sampleRate);
    dryWetMixer.reset();

    // Allocated here at the largest announced size, so that processChunk can shrink and regrow
    // them on the audio thread without new memory.
    wetBuffer.setSize (prepareInfo.numChannels, prepareInfo.maximumBlockSize);
    dryBuffer.setSize (prepareInfo.numChannels, prepareInfo.maximumBlockSize);
    wetBuffer.clear();
    dryBuffer.clear();

    dryDelay.prepare (prepareInfo);

    outputGainSmoother.setSampleRate (prepareInfo.sampleRate);
    outputGainSmoother.reset();

    chunkMidi.ensureSize (4096);
    // A channel count above zero is what tells process that the buffers exist, so this is set
    // after everything else is ready.
    preparedFor = prepareInfo;
}

void PluginCore::reset()
{
    for (auto& module : modules)
        module->reset();

    dryWetMixer.reset();
    outputGainSmoother.reset();
    dryDelay.reset();
}

int PluginCore::getLatencySamples()
{
    int total = 0;

    // The modules run one after another, so their delays add up: 64 and 128 samples give 192.
    for (auto& module : modules)
        total += module->getModuleInfo().latencySamples;

    return total;
}

void PluginCore::process (juce::AudioBuffer<float>& buffer, ProcessContext& context)
{
    // The context may ask for more samples than the buffer holds, or a negative number; neither
    // may reach the loops below.
    const int numSamples = juce::jlimit (0, buffer.getNumSamples(), context.numSamples);
    const int numChannels = juce::jmin (buffer.getNumChannels(), preparedFor.numChannels);

    // Before prepare there is nowhere to work: give the host silence. Channels beyond those
    // prepared for belong to nobody either.
    for (int c = numChannels; c < buffer.getNumChannels(); ++c)
        buffer.clear (c, 0, buffer.getNumSamples());

    if (numChannels == 0)
        return;

    // Only a view of the host's memory: what is written to it lands directly in the host buffer.
    juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), numChannels, numSamples);
    context.numSamples = numSamples;

    if (numSamples <= preparedFor.maximumBlockSize)
    {
        processChunk (block, context);
        return;
    }

    // A host block longer than it announced: work in chunks of the prepared size, each with
    // its own share of the MIDI, so no buffer grows on the audio thread.
    auto* hostMidi = context.midi;

    // With 512 samples prepared, a block of 1200 runs as 512, 512 and 176.
    for (int start = 0; start < numSamples; start += preparedFor.maximumBlockSize)
    {
        const int length = juce::jmin (preparedFor.maximumBlockSize, numSamples - start);
        juce::AudioBuffer<float> chunk (block.getArrayOfWritePointers(), numChannels, start, length);

        chunkMidi.clear();
        // Event times are made relative to the chunk: an event at sample 600 falls in the chunk
        // starting at 512 and gets time 88.
        if (hostMidi != nullptr)
            chunkMidi.addEvents (*hostMidi, start, length, -start);

        ProcessContext chunkContext;
        chunkContext.numSamples = length;
        chunkContext.position = context.position;
        chunkContext.nonRealtime = context.nonRealtime;
        chunkContext.midi = &chunkMidi;
        processChunk (chunk, chunkContext);
    }
}

void PluginCore::processChunk (juce::AudioBuffer<float>& buffer, ProcessContext& context)
{
    const int numSamples = context.numSamples;
    const int numChannels = buffer.getNumChannels();

    // Keep the memory: within what prepare announced, these only change their sizes.
    wetBuffer.setSize (numChannels, numSamples, false, false, true);
    dryBuffer.setSize (numChannels, numSamples, false, false, true);

    for (int c = 0; c < numChannels; ++c)
    {
        wetBuffer.copyFrom (c, 0, buffer, c, 0, numSamples);
        dryBuffer.copyFrom (c, 0, buffer, c, 0, numSamples);
    }

    // Asked for on each chunk, so a changed module latency moves the dry copy too. The limit is
    // the length dryDelay was constructed with.
    dryDelay.setDelay (juce::jlimit (0, maximumDryDelaySamples, getLatencySamples()));
    dryDelay.process (dryBuffer, context);

    // Each module works in place on the output of the one before, so the order of the vector is
    // the order of the chain.
    for (auto& module : modules)
        module->process (wetBuffer, context);

    // A global parameter that was not created has a null pointer and gets its neutral value: no
    // bypass, fully wet, unity gain.
    const float bypass = globalBypass != nullptr ? globalBypass->load (std::memory_order_relaxed) : 0.0f;
    const float mix = globalMix != nullptr ? globalMix->load (std::memory_order_relaxed) : 1.0f;
    const float volume = globalOutputVolume != nullptr ? globalOutputVolume->load (std::memory_order_relaxed) : 1.0f;

    // Bypass is just a mix of 0: with bypass at 1 the product is 0 whatever the mix, with bypass
    // at 0 and mix at 0.25 it is 0.25. The modules keep running meanwhile, and the delayed dry
    // copy keeps the timing unchanged.
    dryWetMixer.setMix ((1.0f - bypass) * mix);
    dryWetMixer.process (buffer, dryBuffer, wetBuffer, context);

    // Zero is caught before the logarithm. A volume of 0.5 becomes about -6 dB and comes back as
    // 0.5, while 0.00001 or less reaches the -100 dB floor and gives a gain of exactly 0.
    const float decibels = volume > 0.0f ? juce::jmax (20.0f * std::log10 (volume), -100.0f) : -100.0f;
    outputGainSmoother.setTarget (decibels <= -100.0f ? 0.0f : std::pow (10.0f, decibels * 0.05f));

    auto* const* out = buffer.getArrayOfWritePointers();

    for (int i = 0; i < numSamples; ++i)
    {
        // Fetched once per sample and shared by the channels; fetching it per channel would speed
        // up the ramp and give the channels different gains.
        const float gain = outputGainSmoother.getNextValue();

        for (int c = 0; c < numChannels; ++c)
            out[c][i] *= gain;
    }
}

//==============================================================================
float PluginCore::getRawValue (const char* parameterID) const
{
    auto* value = valueTreeState.getRawParameterValue (parameterID);
    return value != nullptr ? value->load() : 0.0f;
}

void PluginCore::setParameterNotifyingHost (const char* parameterID, float rawValue)
{
    // Callers pass the value in the parameter's own range, while the host call expects 0 to 1. An
    // unknown ID is ignored.
    if (auto* parameter = valueTreeState.getParameter (parameterID))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (rawValue));
}

void PluginCore::saveState (juce::XmlElement* state, bool isHostState)
{
    if (state == nullptr)
        return;

    // copyState flushes the parameters into the tree, so the state holds the current values.
    if (auto xml = valueTreeState.copyState().createXml())
        state->addChildElement (xml.release());

    if (isHostState)
        state->setAttribute ("PresetLocation", presetManager.getCurrentPresetFile().getFullPathName());
}

void PluginCore::loadState (const juce::XmlElement* state, bool isHostState)
{
    if (state == nullptr)
        return;

    if (auto* parameters = state->getChildByName ("Parameters"))
    {
        // Read before replaceState overwrites them. They are put back only when a preset is
        // loaded; a host session restores its own values.
        const float uiSize = getRawValue ("GlobalUISize");
        const bool bypass = options.hasGlobalBypass && getRawValue ("GlobalBypass") != 0.0f;
        const float mix = options.hasGlobalMix ? getRawValue ("GlobalMix") : 1.0f;
        const bool locked = options.hasGlobalMixLock && valueTreeState.getParameter ("GlobalMixLock") != nullptr
                            && getRawValue ("GlobalMixLock") != 0.0f;

        valueTreeState.replaceState (juce::ValueTree::fromXml (*parameters));

        if (! isHostState)
        {
            if (options.hasGlobalBypass)
                setParameterNotifyingHost ("GlobalBypass", bypass ? 1.0f : 0.0f);

            if (options.hasGlobalMix)
            {
                // An unlocked mix takes the preset's value. The lock itself is kept either way, so
                // a preset cannot switch it.
                if (locked)
                    setParameterNotifyingHost ("GlobalMix", mix);

                setParameterNotifyingHost ("GlobalMixLock", locked ? 1.0f : 0.0f);
            }

            setParameterNotifyingHost ("GlobalUISize", uiSize);
            return;
        }
    }

    if (isHostState)
    {
        // Outside input: a Windows path of our presets tree maps to ours; anything else that is
        // not an absolute path is ignored, never resolved against the working folder.
        const auto location = Folders::mapForeignPath (state->getStringAttribute ("PresetLocation", {}),
                                                       info.getCompany(), info.getProductName());

        // Only the current file is recorded, not loaded: loading it would overwrite the parameters
        // just restored, including edits made since the preset was opened.
        if (location.isNotEmpty() && Folders::isAbsolute (location))
            presetManager.setCurrentPresetFile (location);
    }
}

} // namespace ombrixal
