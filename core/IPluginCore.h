// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/IImageManager.h"
#include "core/IPreferenceManager.h"
#include "core/IPresetManager.h"
#include "core/PluginInfo.h"
#include "engine/Module.h"

namespace ombrixal
{

/** The core as the processor and the editor see it. */
class IPluginCore
{
public:
    virtual ~IPluginCore() = default;

    virtual void reset() = 0;

    /** [preparing thread] May allocate. */
    virtual void prepare (const PrepareInfo& info) = 0;

    /** [audio thread] Overwrites the host block with the chain's output. */
    virtual void process (juce::AudioBuffer<float>& buffer, ProcessContext& context) = 0;

    virtual int getLatencySamples() = 0;
    virtual const PluginInfo& getPluginInfo() = 0;
    virtual juce::AudioProcessorValueTreeState& getValueTreeState() = 0;
    virtual IPresetManager& getPresetManager() = 0;
    virtual std::vector<std::unique_ptr<IModule>>& getModules() = 0;
    virtual IImageManager& getImageManager() = 0;
    virtual IPreferenceManager& getPreferenceManager() = 0;
};

} // namespace ombrixal
