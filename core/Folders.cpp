// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Folders.h"

namespace ombrixal
{
namespace
{
// Builds the plug-in's folder paths from three system locations, each of which gives way to a
// subfolder of one shared root while that root is set. Presets, Sources and settings paths are
// composed from these by name, so a redirect reaches them too, as well as the paths that
// mapForeignPath translates. Nothing here creates a folder or checks that it exists.
juce::File& testRoot()
{
    static juce::File root;
    return root;
}

juce::File locationOrTestRoot (juce::File::SpecialLocationType type, const char* testName)
{
    const auto& root = testRoot();
    // An empty File means no redirect; with the root /tmp/t, the user data folder becomes
    // /tmp/t/user.
    return root == juce::File() ? juce::File::getSpecialLocation (type) : root.getChildFile (testName);
}
} // namespace

juce::File Folders::getCommonDataFolder()   { return locationOrTestRoot (juce::File::commonApplicationDataDirectory, "common"); }
juce::File Folders::getUserDataFolder()     { return locationOrTestRoot (juce::File::userApplicationDataDirectory, "user"); }
juce::File Folders::getApplicationsFolder() { return locationOrTestRoot (juce::File::globalApplicationsDirectory, "applications"); }

juce::File Folders::getPresetsFolder (const juce::String& company, const juce::String& product)
{
    return getCommonDataFolder().getChildFile (company).getChildFile (product).getChildFile ("Presets");
}

juce::File Folders::getSourcesFolder (const juce::String& company, const juce::String& product)
{
    return getPresetsFolder (company, product).getChildFile ("Sources");
}

juce::File Folders::getSettingsFolder (const juce::String& company, const juce::String& product)
{
    return getUserDataFolder().getChildFile (company).getChildFile (product);
}

juce::String Folders::mapForeignPath (const juce::String& path, const juce::String& company, const juce::String& product)
{
    const auto normalised = path.replaceCharacter ('\\', '/');
    const auto prefix = "C:/ProgramData/" + company + "/" + product + "/Presets";

    if (! normalised.startsWithIgnoreCase (prefix))
        return path;

    // The bare prefix leaves an empty rest, which maps to the presets folder itself.
    const auto rest = normalised.substring (prefix.length());

    if (rest.isNotEmpty() && ! rest.startsWithChar ('/'))
        return path;   // a sibling such as ".../PresetsOld": not ours

    auto folder = getPresetsFolder (company, product);

    // ".." is dropped, not resolved: "/A//../B" gives A/B.
    for (const auto& part : juce::StringArray::fromTokens (rest, "/", ""))
        if (part.isNotEmpty() && part != "." && part != "..")
            folder = folder.getChildFile (part);

    return folder.getFullPathName();
}

// Keeps the root in force until now, so nested instances unwind correctly in reverse order.
Folders::ScopedRoot::ScopedRoot (const juce::File& root) : previous (testRoot())
{
    testRoot() = root;
}

Folders::ScopedRoot::~ScopedRoot()
{
    testRoot() = previous;
}

} // namespace ombrixal
