// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the factory presets: MivoPresetWriter <FactoryFolder>
//
// Builds a real processor with every plug-in folder redirected into a temporary folder, sets the
// parameters of each preset from the tables below, saves it through the preset manager and copies
// it into the factory folder with the source stored as a bare folder name, so the files work on
// any machine. Parameters that do not exist are skipped; every parameter that exists is written.
// Deterministic: a file whose content would not change is left untouched.

#include "core/Folders.h"
#include "core/OmbrixalMivoAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <set>
#include <vector>

namespace
{
struct Setting
{
    const char* parameterID;
    float value;   // in the parameter's own units; choices and switches by index
};

struct PresetRecipe
{
    const char* name;
    std::vector<Setting> settings;   // everything not listed stays at its default
};

// The source every factory preset plays, as a folder name below the Sources folder.
constexpr const char* factorySourceName = "OB6 Patch 2";

const std::vector<PresetRecipe>& recipes()
{
    static const std::vector<PresetRecipe> list {
        { "E Piano - Virgo",
          { { "SynthAmpAttack", 0.0f }, { "SynthAmpDecay", 4.05f }, { "SynthAmpSustain", 25.0f },
            { "SynthAmpRelease", 0.4f }, { "SynthCutoff", 6000.0f }, { "SynthQ", 0.1f }, { "SynthKeyTrack", 1.0f },
            { "SynthFilterAttack", 0.0f }, { "SynthFilterDecay", 1.25f }, { "SynthFilterSustain", 30.0f },
            { "SynthFilterRelease", 0.4f }, { "SynthEnvAmount", 0.35f }, { "SynthSourceGain", -4.0f },
            { "SynthVelocityCurve", 1.0f }, { "SynthRandomPan", 0.1f },
            { "HPFActive", 1.0f }, { "HPFCutoff", 40.0f },
            { "Effects1Active", 1.0f }, { "Effects1Mode", 0.0f }, { "Effects1Amount", 18.0f }, { "Effects1Rate", 0.3f },
            { "Effects2Active", 1.0f }, { "Effects2Mode", 2.0f }, { "Effects2Amount", 12.0f }, { "Effects2Rate", 0.3f },
            { "ReverbActive", 1.0f }, { "ReverbMode", 1.0f }, { "ReverbDecay", 0.6f }, { "ReverbMix", 0.18f },
            { "EQActive", 1.0f }, { "EQGain1", 1.5f }, { "EQGain3", -1.0f } } },

        { "Factory Reset", {} },

        { "Soft Keys",
          { { "SynthAmpAttack", 0.025f }, { "SynthAmpDecay", 5.0f }, { "SynthAmpSustain", 40.0f },
            { "SynthAmpRelease", 0.9f }, { "SynthCutoff", 2500.0f }, { "SynthFilterDecay", 2.0f },
            { "SynthFilterSustain", 40.0f }, { "SynthEnvAmount", 0.2f }, { "SynthVelocityCurve", -1.0f },
            { "Effects1Active", 1.0f }, { "Effects1Mode", 0.0f }, { "Effects1Amount", 25.0f }, { "Effects1Rate", 0.2f },
            { "Effects2Mode", 0.0f }, { "Effects2Amount", 0.0f },
            { "MovementActive", 1.0f }, { "MovementMode", 0.0f }, { "MovementDepth", 0.15f },
            { "ReverbActive", 1.0f }, { "ReverbMode", 0.0f }, { "ReverbDecay", 0.75f }, { "ReverbMix", 0.25f } } },

        { "Bright Tines",
          { { "SynthAmpDecay", 3.2f }, { "SynthAmpSustain", 15.0f }, { "SynthAmpRelease", 0.3f },
            { "SynthQ", 0.2f }, { "SynthFilterDecay", 0.8f }, { "SynthEnvAmount", 0.5f }, { "SynthVelocityCurve", 2.0f },
            { "Effects1Active", 1.0f }, { "Effects1Mode", 1.0f }, { "Effects1Amount", 30.0f }, { "Effects1Rate", 0.4f },
            { "Effects2Mode", 0.0f }, { "Effects2Amount", 0.0f },
            { "ReverbActive", 1.0f }, { "ReverbMode", 2.0f }, { "ReverbMix", 0.15f },
            { "EQActive", 1.0f }, { "EQFrequency3", 4000.0f }, { "EQGain3", 3.0f } } },

        { "Dark Room",
          { { "SynthAmpDecay", 4.5f }, { "SynthAmpSustain", 35.0f }, { "SynthAmpRelease", 1.2f },
            { "SynthCutoff", 1200.0f }, { "SynthFilterSustain", 20.0f }, { "SynthEnvAmount", 0.15f },
            { "Effects1Active", 1.0f }, { "Effects1Mode", 2.0f }, { "Effects1Amount", 25.0f }, { "Effects1Rate", 0.2f },
            { "Effects2Mode", 0.0f }, { "Effects2Amount", 0.0f },
            { "ResamplerActive", 1.0f }, { "ResamplerSampleRate", 22000.0f },
            { "ReverbActive", 1.0f }, { "ReverbMode", 1.0f }, { "ReverbDecay", 0.9f }, { "ReverbMix", 0.35f },
            { "EQActive", 1.0f }, { "EQGain1", 2.0f }, { "EQGain3", -4.0f } } },
    };
    return list;
}

void resetToDefaults (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
}

/** Sets the recipe's values; returns the identifiers that name no parameter. */
std::set<juce::String> apply (const PresetRecipe& recipe, juce::AudioProcessorValueTreeState& tree)
{
    std::set<juce::String> missing;

    for (const auto& setting : recipe.settings)
    {
        if (auto* parameter = tree.getParameter (setting.parameterID))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (setting.value));
        else
            missing.insert (setting.parameterID);
    }

    return missing;
}

/** The staged preset with its source as a bare folder name, or nothing when it does not parse. */
std::unique_ptr<juce::XmlElement> withPortableSource (const juce::File& staged)
{
    auto xml = juce::parseXML (staged);

    if (xml == nullptr)
        return nullptr;

    for (auto* source : xml->getChildWithTagNameIterator ("SourceName"))
    {
        source->deleteAllChildElements();
        source->addTextElement (factorySourceName);
    }

    return xml;
}

int writePresets (const juce::File& destination)
{
    if (! destination.createDirectory())
    {
        std::cerr << "cannot create " << destination.getFullPathName() << "\n";
        return 1;
    }

    OmbrixalMivoAudioProcessor processor;
    auto& core = processor.getCore();
    auto& presets = core.getPresetManager();
    auto& tree = core.getValueTreeState();

    bool saveFailed = false;

    if (auto* manager = dynamic_cast<ombrixal::PresetManager*> (&presets))
        manager->setFailureReporter ([&] (const juce::String&, const juce::String&) { saveFailed = true; });

    const auto extension = "." + core.getPluginInfo().getPresetExtension();
    std::set<juce::String> skipped;

    for (const auto& recipe : recipes())
    {
        resetToDefaults (processor);

        for (const auto& id : apply (recipe, tree))
            skipped.insert (id);

        const auto staged = presets.getUserPresetsFolder().getChildFile (recipe.name + extension);
        presets.savePreset (staged);

        auto xml = saveFailed ? nullptr : withPortableSource (staged);

        if (xml == nullptr)
        {
            std::cerr << "cannot save \"" << recipe.name << "\"\n";
            return 1;
        }

        const auto target = destination.getChildFile (recipe.name + extension);
        const bool unchanged = target.existsAsFile() && target.loadFileAsString() == xml->toString();

        if (! unchanged && ! xml->writeTo (target))
        {
            std::cerr << "cannot write " << target.getFullPathName() << "\n";
            return 1;
        }

        // The installed file must load as a preset of this product.
        presets.loadPreset (target);

        if (presets.getCurrentPresetFile() != target)
        {
            std::cerr << "written preset does not load: " << target.getFullPathName() << "\n";
            return 1;
        }

        std::cout << (unchanged ? "unchanged " : "wrote ") << target.getFullPathName() << "\n";
    }

    if (! skipped.empty())
    {
        std::cout << "parameters not present in this build (skipped):";

        for (const auto& id : skipped)
            std::cout << " " << id;

        std::cout << "\n";
    }

    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: MivoPresetWriter <FactoryFolder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;

    const auto destination = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    const auto scratch = juce::File::createTempFile ("mivo-preset-writer");
    scratch.createDirectory();

    int result = 1;
    {
        // Keep the user's own settings and preset folders out of it.
        ombrixal::Folders::ScopedRoot redirect (scratch);
        result = writePresets (destination);
    }

    scratch.deleteRecursively();
    return result;
}
