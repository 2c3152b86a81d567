// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/IPreferenceManager.h"
#include "core/IPresetManager.h"
#include "core/PluginInfo.h"

#include <functional>

namespace ombrixal
{

/** Preset files "*.ozv" in the factory and user folders. Message thread; no locks. */
class PresetManager : public IPresetManager
{
public:
    PresetManager (const PluginInfo& info, IPreferenceManager& preferences);
    ~PresetManager() override = default;

    void stepPreset (int direction) override;
    void loadPreset (const juce::File& file) override;
    void savePreset (const juce::File& file) override;
    void loadDefaultPreset() override;
    void loadFactoryResetPreset() override;
    void setCurrentPresetAsDefault() override;
    juce::File getCurrentPresetFile() const override { return currentPresetFile; }
    void setCurrentPresetFile (const juce::String& fullPath) override;
    juce::String getCurrentPresetName() const override;
    juce::File getPresetsFolder() const override;
    juce::File getFactoryPresetsFolder() const override;
    juce::File getUserPresetsFolder() const override;
    void addListener (PresetManagerListener* listener) override;
    void removeListener (PresetManagerListener* listener) override;

    /** Shows that a preset could not be saved; by default the system's warning box. */
    using FailureReporter = std::function<void (const juce::String& title, const juce::String& message)>;
    void setFailureReporter (FailureReporter reporter) { reportFailure = std::move (reporter); }

    /** True when the file is a valid preset of this product. */
    bool isValidPresetFile (const juce::File& file) const;

private:
    juce::File getDefaultPresetFile() const;
    juce::File getFactoryResetPresetFile() const;
    juce::Array<juce::File> findPresetFilesInCurrentFolder() const;
    std::unique_ptr<juce::XmlElement> parseValidPreset (const juce::File& file) const;

    template <typename Call>
    void callListeners (Call&& call);

    const PluginInfo& pluginInfo;
    IPreferenceManager& preferences;
    juce::Array<PresetManagerListener*> listeners;
    juce::File currentPresetFile;
    FailureReporter reportFailure;
};

} // namespace ombrixal
