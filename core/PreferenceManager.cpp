// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PreferenceManager.h"

#include "core/Folders.h"

#include <cmath>

namespace ombrixal
{
namespace
{
// Far beyond any setting we store, and well inside the range of an int.
constexpr double maximumMagnitude = 1.0e9;
} // namespace

PreferenceManager::PreferenceManager (const PluginInfo& info)
{
    juce::PropertiesFile::Options options;
    options.applicationName = info.getProductName();
    options.filenameSuffix = ".settings";
    // An absolute folder: on Linux a relative folder name would land in the home folder itself.
    options.folderName = Folders::getSettingsFolder (info.getCompany(), info.getProductName()).getFullPathName();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    properties.setStorageParameters (options);

    if (auto* settings = properties.getUserSettings())
        settings->addChangeListener (this);
}

PreferenceManager::~PreferenceManager()
{
    if (auto* settings = properties.getUserSettings())
    {
        settings->removeChangeListener (this);

        // Never write over a file that no longer parses: closing would save it otherwise.
        if (lastReadOk)
            settings->saveIfNeeded();
        else
            settings->setNeedsToBeSaved (false);
    }

    properties.closeFiles();
}

juce::File PreferenceManager::getSettingsFile()
{
    auto* settings = properties.getUserSettings();
    return settings != nullptr ? settings->getFile() : juce::File();
}

juce::PropertiesFile* PreferenceManager::reloadedSettings()
{
    auto* settings = properties.getUserSettings();

    if (settings == nullptr)
        return nullptr;

    const auto file = settings->getFile();
    // A missing file reads as empty; one that exists but does not parse is a failed read.
    lastReadOk = ! file.existsAsFile() || settings->reload();
    return settings;
}

double PreferenceManager::getDouble (const juce::String& key, double fallback)
{
    auto* settings = reloadedSettings();

    if (settings == nullptr || ! lastReadOk || ! settings->containsKey (key))
        return fallback;

    // Callers convert to int: a value that is not finite, or is huge, counts as absent.
    const double value = settings->getDoubleValue (key, fallback);
    return std::isfinite (value) && std::abs (value) < maximumMagnitude ? value : fallback;
}

juce::String PreferenceManager::getString (const juce::String& key, const juce::String& fallback)
{
    auto* settings = reloadedSettings();

    if (settings == nullptr || ! lastReadOk)
        return fallback;

    return settings->getValue (key, fallback);
}

void PreferenceManager::setDouble (const juce::String& key, double value)
{
    // The framework's text form of a double ("120.0", full precision).
    store (key, juce::var (value));
}

void PreferenceManager::setString (const juce::String& key, const juce::String& value)
{
    store (key, juce::var (value));
}

void PreferenceManager::store (const juce::String& key, const juce::var& value)
{
    if (key.isEmpty())
        return;

    // Another instance may have written since our last read: merge its entries first,
    // so this write does not undo them. A file that no longer parses is left alone.
    auto* settings = reloadedSettings();

    if (settings == nullptr || ! lastReadOk)
        return;

    // Only a changed text marks the file for writing (and sends a change message).
    settings->setValue (key, value);
    settings->saveIfNeeded();
}

void PreferenceManager::addListener (IPreferenceManagerListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void PreferenceManager::removeListener (IPreferenceManagerListener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

void PreferenceManager::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Last registered first; a listener may remove itself (or another) during its call.
    for (int i = listeners.size(); --i >= 0;)
    {
        i = juce::jmin (i, listeners.size() - 1);

        if (i < 0)
            break;

        listeners.getUnchecked (i)->preferencesChanged();
    }
}

} // namespace ombrixal
