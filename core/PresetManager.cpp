// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PresetManager.h"

#include "core/Folders.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrixal
{
namespace
{
// Tracks the current preset file and moves state between XML preset files and the registered
// listeners. Loading checks the file, passes its root element to the listeners and then makes it
// current; saving lets the listeners fill a new root and then writes it. Stepping picks a
// neighbour in the current file's folder and loads it the same way. The constructor loads a preset
// before anyone can listen, so addListener delivers the current one later.
int compareFilesIgnoringCase (const juce::File& a, const juce::File& b)
{
    // Names that differ only in case are ordered by the exact comparison, so the sort never sees
    // two different paths as equal and stepping keeps a fixed order.
    const auto result = a.getFullPathName().compareIgnoreCase (b.getFullPathName());
    return result != 0 ? result : a.getFullPathName().compare (b.getFullPathName());
}
} // namespace

PresetManager::PresetManager (const PluginInfo& info, IPreferenceManager& preferenceManager)
    : pluginInfo (info),
      preferences (preferenceManager),
      reportFailure ([] (const juce::String& title, const juce::String& message)
                     {
                         // Asynchronous, so savePreset returns without waiting for the user to
                         // close the box.
                         juce::NativeMessageBox::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon,
                                                                      title, message, nullptr);
                     })
{
    for (auto* name : { "Factory", "User" })
    {
        const auto folder = getPresetsFolder().getChildFile (name);

        if (! folder.exists())
            folder.createDirectory();
    }

    // Set before the load below: if the preferred preset is missing or invalid, the factory
    // default remains the current file.
    currentPresetFile = getDefaultPresetFile();
    const auto path = preferences.getString ("DefaultPreset", currentPresetFile.getFullPathName());

    if (Folders::isAbsolute (path))
        loadPreset (juce::File (path));
}

//==============================================================================
juce::File PresetManager::getPresetsFolder() const
{
    return Folders::getPresetsFolder (pluginInfo.getCompany(), pluginInfo.getProductName());
}

juce::File PresetManager::getFactoryPresetsFolder() const { return getPresetsFolder().getChildFile ("Factory"); }
juce::File PresetManager::getUserPresetsFolder() const    { return getPresetsFolder().getChildFile ("User"); }

juce::File PresetManager::getDefaultPresetFile() const
{
    return getFactoryPresetsFolder().getChildFile (pluginInfo.getDefaultPresetFileName());
}

juce::File PresetManager::getFactoryResetPresetFile() const
{
    return getFactoryPresetsFolder().getChildFile ("Factory Reset." + pluginInfo.getPresetExtension());
}

juce::String PresetManager::getCurrentPresetName() const
{
    return currentPresetFile.getFileNameWithoutExtension();
}

void PresetManager::setCurrentPresetFile (const juce::String& fullPath)
{
    if (! Folders::isAbsolute (fullPath))
        return;

    // Only records the path, without loading the file or checking that it exists. loadState relies
    // on this to restore a session's preset name without touching its parameters.
    currentPresetFile = juce::File (fullPath);
    sendChangeMessage();
}

//==============================================================================
std::unique_ptr<juce::XmlElement> PresetManager::parseValidPreset (const juce::File& file) const
{
    if (! file.existsAsFile())
        return nullptr;

    auto root = juce::XmlDocument (file).getDocumentElement();

    // Both comparisons are case-sensitive. A preset of another product from the same company has
    // the right root tag but fails on the product attribute.
    if (root == nullptr
        || root->getTagName() != pluginInfo.getCompany()
        || root->getStringAttribute ("product") != pluginInfo.getProductName())
        return nullptr;

    return root;
}

bool PresetManager::isValidPresetFile (const juce::File& file) const
{
    return parseValidPreset (file) != nullptr;
}

template <typename Call>
void PresetManager::callListeners (Call&& call)
{
    // Last registered first; a listener may remove itself (or another) during its call.
    for (int i = listeners.size(); --i >= 0;)
    {
        // A call may have shortened the list. With three listeners, if the one at index 2 removes
        // itself and the one at index 1, the loop comes to 1 and this pulls it back to 0, the one
        // left. An emptied list gives -1 and ends the loop.
        i = juce::jmin (i, listeners.size() - 1);

        if (i < 0)
            break;

        call (*listeners.getUnchecked (i));
    }
}

void PresetManager::loadPreset (const juce::File& file)
{
    const auto root = parseValidPreset (file);

    if (root == nullptr)
        return;

    // The root element is owned here and valid only during the call, so a listener must copy what
    // it wants to keep. False marks this as a preset, not a host state.
    callListeners ([&] (PresetManagerListener& listener) { listener.loadState (root.get(), false); });
    setCurrentPresetFile (file.getFullPathName());
}

void PresetManager::savePreset (const juce::File& file)
{
    juce::XmlElement root (pluginInfo.getCompany());
    root.setAttribute ("product", pluginInfo.getProductName());
    root.setAttribute ("version", pluginInfo.getVersion());

    callListeners ([&] (PresetManagerListener& listener) { listener.saveState (&root, false); });

    // A folder is never a preset: writing would replace an empty folder by the file.
    if (file != juce::File() && ! file.isDirectory() && root.writeTo (file, {}))
    {
        setCurrentPresetFile (file.getFullPathName());
        return;
    }

    // Reached when no file was given, when it is a folder, or when writing failed. The current
    // preset stays as it was.
    if (reportFailure)
        reportFailure (pluginInfo.getProductName(),
                       "Unable to save preset to the chosen location. This may be a permissions problem. "
                       "Please check permissions on the chosen location.");
}

juce::Array<juce::File> PresetManager::findPresetFilesInCurrentFolder() const
{
    // File names are case-sensitive here: match the extension ignoring case ourselves.
    const auto extension = "." + pluginInfo.getPresetExtension();
    juce::Array<juce::File> found;

    // Subfolders are not searched, so stepping stays among the files beside the current preset.
    for (const auto& entry : juce::RangedDirectoryIterator (currentPresetFile.getParentDirectory(), false, "*",
                                                            juce::File::findFiles))
        if (entry.getFile().getFileName().endsWithIgnoreCase (extension))
            found.add (entry.getFile());

    return found;
}

void PresetManager::stepPreset (int direction)
{
    auto files = findPresetFilesInCurrentFolder();

    struct Order
    {
        static int compareElements (const juce::File& a, const juce::File& b) { return compareFilesIgnoringCase (a, b); }
    } order;
    files.sort (order);

    int index = files.indexOf (currentPresetFile);

    // Where file names are case-sensitive, the exact search misses a path stored with different
    // case, so this tries again ignoring case.
    if (index < 0)
        for (int i = 0; i < files.size() && index < 0; ++i)
            if (files.getReference (i).getFullPathName().equalsIgnoreCase (currentPresetFile.getFullPathName()))
                index = i;

    // The current file may have been deleted or moved. This also covers an empty list, which would
    // otherwise lead to a remainder by zero below.
    if (index < 0)
        return;

    // 0 steps forward and 1 steps back, wrapping at the ends: among five files, forward from index
    // 4 gives 0, and back from 0 gives (0 + 5 - 1) % 5 = 4. Other values load the current file
    // again.
    if (direction == 0)
        index = (index + 1) % files.size();
    else if (direction == 1)
        index = (index + files.size() - 1) % files.size();

    loadPreset (files.getReference (index));
}

void PresetManager::loadDefaultPreset()
{
    // When the file cannot be loaded the current preset stays: nothing else pretends to be current.
    const auto path = preferences.getString ("DefaultPreset", getDefaultPresetFile().getFullPathName());

    if (Folders::isAbsolute (path))
        loadPreset (juce::File (path));
}

void PresetManager::loadFactoryResetPreset()
{
    loadPreset (getFactoryResetPresetFile());
}

void PresetManager::setCurrentPresetAsDefault()
{
    // Stores only the path, so moving or deleting the file later makes the default fail to load.
    preferences.setString ("DefaultPreset", currentPresetFile.getFullPathName());
}

//==============================================================================
void PresetManager::addListener (PresetManagerListener* listener)
{
    if (listener == nullptr)
        return;

    listeners.addIfNotAlreadyThere (listener);

    // loadState runs inside this call, so a listener must be ready for it before registering.
    // Nothing is sent when the current file is missing or invalid.
    if (const auto root = parseValidPreset (currentPresetFile))
        callListeners ([&] (PresetManagerListener& l) { l.loadState (root.get(), false); });
}

void PresetManager::removeListener (PresetManagerListener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

} // namespace ombrixal
