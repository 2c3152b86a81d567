// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/IPluginFactory.h"

namespace mivo
{

/** The product: no global options, its identity and the nine-module chain. */
class mivo_PluginFactory : public ombrixal::IPluginFactory
{
public:
    explicit mivo_PluginFactory (const juce::String& versionText) : version (versionText) {}

    ombrixal::PluginOptions getOptions() override { return {}; }
    ombrixal::PluginInfo getPluginInfo() override;
    std::vector<std::unique_ptr<ombrixal::IModule>> createModules() override;

private:
    juce::String version;
};

} // namespace mivo
