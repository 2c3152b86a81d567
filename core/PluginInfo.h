// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_core/juce_core.h>

namespace ombrixal
{

/** Company, product, version, preset extension and default preset: a value record. */
class PluginInfo
{
public:
    PluginInfo (const juce::String& productName, const juce::String& version, const juce::String& defaultPresetName);

    juce::String getCompany() const           { return company; }
    juce::String getProductName() const       { return productName; }
    juce::String getVersion() const           { return version; }
    juce::String getPresetExtension() const   { return presetExtension; }
    juce::String getDefaultPresetName() const { return defaultPresetName; }
    int getVersionMajor() const               { return versionMajor; }
    int getVersionMinor() const               { return versionMinor; }
    int getVersionPatch() const               { return versionPatch; }

    /** The product name with every blank replaced by "_": the host state's root tag. */
    juce::String getStateTagName() const;

    /** Default preset name + "." + extension. */
    juce::String getDefaultPresetFileName() const;

    /** applications folder / company / product / product + " Manual.pdf". */
    juce::File getManualFile() const;

    /** The maker's web site (a setting of the product). */
    juce::URL getWebsiteURL() const;

private:
    juce::String company;
    juce::String productName;
    juce::String version;
    juce::String presetExtension;
    juce::String defaultPresetName;
    int versionMajor = 0;
    int versionMinor = 0;
    int versionPatch = 0;
};

/** Switches for the optional global parameters; all off in this product. */
struct PluginOptions
{
    bool hasGlobalBypass = false;
    bool hasGlobalMix = false;
    bool hasGlobalMixLock = false;
    bool hasGlobalOutputVolume = false;
    bool reserved = false;
};

} // namespace ombrixal
