// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PluginInfo.h"

#include "core/Folders.h"

namespace ombrixal
{
namespace
{
// The maker's public home page.
constexpr const char* websiteAddress = "https://www.ombrixal.com";
} // namespace

PluginInfo::PluginInfo (const juce::String& product, const juce::String& versionText, const juce::String& defaultPreset)
    : company ("Ombrixal"),
      productName (product),
      version (versionText),
      presetExtension ("ozv"),
      defaultPresetName (defaultPreset)
{
    // The parts are split at the dots, and a missing part counts as 0: "2.1" gives 2, 1 and 0, and
    // an empty version gives three zeros. getIntValue reads leading digits, so "3b" counts as 3.
    juce::StringArray tokens;
    tokens.addTokens (version, ".", "\"");

    versionMajor = tokens.size() > 0 ? tokens[0].getIntValue() : 0;
    versionMinor = tokens.size() > 1 ? tokens[1].getIntValue() : 0;
    versionPatch = tokens.size() > 2 ? tokens[2].getIntValue() : 0;
}

juce::String PluginInfo::getStateTagName() const
{
    return productName.replace (" ", "_");
}

juce::String PluginInfo::getDefaultPresetFileName() const
{
    return defaultPresetName + "." + presetExtension;
}

juce::File PluginInfo::getManualFile() const
{
    // This only builds the path. Nothing here checks that the manual is installed, so a caller
    // must test for the file before opening it.
    return Folders::getApplicationsFolder().getChildFile (company).getChildFile (productName)
                                           .getChildFile (productName + " " + "Manual.pdf");
}

juce::URL PluginInfo::getWebsiteURL() const
{
    return juce::URL (websiteAddress);
}

} // namespace ombrixal
