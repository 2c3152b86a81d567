// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_core/juce_core.h>

namespace ombrixal
{

/** Where the plug-in's files live on this system: the one place that knows the folders.

    presets:  common application data / company / product / "Presets" ("Factory", "User",
              "Sources" below it); settings: user application data / company / product;
    manual:   global applications folder / company / product.

    Tests point every root at a temporary folder with ScopedRoot.
*/
struct Folders
{
    static juce::File getCommonDataFolder();
    static juce::File getUserDataFolder();
    static juce::File getApplicationsFolder();

    static juce::File getPresetsFolder (const juce::String& company, const juce::String& product);
    static juce::File getSourcesFolder (const juce::String& company, const juce::String& product);
    static juce::File getSettingsFolder (const juce::String& company, const juce::String& product);

    /** Maps a Windows path below the shared presets folder ("C:/ProgramData/<company>/<product>/Presets/...",
        either slash, any case) to the same place below this system's presets folder. Other text is
        returned unchanged.
    */
    static juce::String mapForeignPath (const juce::String& path, const juce::String& company, const juce::String& product);

    /** True for a full path of this system ("/..."); "~", "." and relative names are not. */
    static bool isAbsolute (const juce::String& path) { return path.startsWithChar ('/'); }

    /** [message thread] Redirects all roots below one folder for as long as it lives (tests). */
    class ScopedRoot
    {
    public:
        explicit ScopedRoot (const juce::File& root);
        ~ScopedRoot();

    private:
        juce::File previous;
    };
};

} // namespace ombrixal
