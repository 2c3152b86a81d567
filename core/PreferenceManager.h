// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/IPreferenceManager.h"
#include "core/PluginInfo.h"

#include <juce_data_structures/juce_data_structures.h>

namespace ombrixal
{

/** The per-user settings file "<product>.settings", shared by every instance. Caller's thread. */
class PreferenceManager : public IPreferenceManager,
                          private juce::ChangeListener
{
public:
    explicit PreferenceManager (const PluginInfo& info);
    ~PreferenceManager() override;

    // Reads the file again on each call, so keep it off the audio thread. The fallback also stands
    // in for values that are not finite or reach 1e9 in size.
    double getDouble (const juce::String& key, double fallback) override;
    juce::String getString (const juce::String& key, const juce::String& fallback) override;
    void setDouble (const juce::String& key, double value) override;
    void setString (const juce::String& key, const juce::String& value) override;
    void addListener (IPreferenceManagerListener* listener) override;
    void removeListener (IPreferenceManagerListener* listener) override;

    /** The settings file this instance reads and writes. */
    juce::File getSettingsFile();

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    // Sets lastReadOk as a side effect, so callers must test that flag as well as the pointer for
    // null.
    juce::PropertiesFile* reloadedSettings();
    void store (const juce::String& key, const juce::var& value);

    juce::ApplicationProperties properties;
    // Not owned: a listener must remove itself before it is destroyed.
    juce::Array<IPreferenceManagerListener*> listeners;
    // False after the file exists but fails to parse; store and the destructor then leave it
    // unwritten.
    bool lastReadOk = true;
};

} // namespace ombrixal
