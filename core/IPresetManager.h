// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_events/juce_events.h>

namespace ombrixal
{

/** A part of every state: the core writes the parameters, the processor the source sound. */
class PresetManagerListener
{
public:
    virtual ~PresetManagerListener() = default;

    /** Applies this listener's part of the state; the element may be null. */
    virtual void loadState (const juce::XmlElement* state, bool isHostState) = 0;

    /** Appends this listener's part to the state; the element may be null. */
    virtual void saveState (juce::XmlElement* state, bool isHostState) = 0;
};

/** Preset files: folders, load, save, step, default and factory reset. Message thread. */
class IPresetManager : public juce::ChangeBroadcaster
{
public:
    ~IPresetManager() override = default;

    virtual void stepPreset (int direction) = 0;
    virtual void loadPreset (const juce::File& file) = 0;
    virtual void savePreset (const juce::File& file) = 0;
    virtual void loadDefaultPreset() = 0;
    virtual void loadFactoryResetPreset() = 0;
    virtual void setCurrentPresetAsDefault() = 0;
    virtual juce::File getCurrentPresetFile() const = 0;
    virtual void setCurrentPresetFile (const juce::String& fullPath) = 0;
    virtual juce::String getCurrentPresetName() const = 0;
    virtual juce::File getPresetsFolder() const = 0;
    virtual juce::File getFactoryPresetsFolder() const = 0;
    virtual juce::File getUserPresetsFolder() const = 0;
    virtual void addListener (PresetManagerListener* listener) = 0;
    virtual void removeListener (PresetManagerListener* listener) = 0;
};

} // namespace ombrixal
