// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ProcessContext.h"

#include <atomic>
#include <memory>
#include <vector>

namespace ombrixal
{

/** A module's identity, its parameters' raw values and the latency it adds. */
struct ModuleInfo
{
    juce::String id;     // prefix of every parameter identifier, and the parameter group's id
    juce::String name;   // the parameter group's name
    std::vector<std::atomic<float>*> parameterValues;   // in createParameters order; owned by the tree
    int latencySamples = 0;
};

using ParameterList = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;

/** One stage of the chain. */
class IModule : public juce::AudioProcessorValueTreeState::Listener
{
public:
    ~IModule() override = default;

    /** [any thread] The parameter tree's notification; most modules poll instead. */
    void parameterChanged (const juce::String& parameterID, float newValue) override = 0;

    virtual ModuleInfo& getModuleInfo() = 0;

    /** [message thread] A fresh set of parameters, the same identifiers in the same order each call. */
    virtual ParameterList createParameters() = 0;

    /** [preparing thread] Clears signal state. */
    virtual void reset() = 0;

    /** [preparing thread] Sizes the module; may allocate. */
    virtual void prepare (const PrepareInfo& info) = 0;

    /** [audio thread] Processes one block in place. Never allocates or waits. */
    virtual void process (juce::AudioBuffer<float>& buffer, ProcessContext& context) = 0;
};

/** Common base of every module: holds the ModuleInfo and ignores notifications. */
class ModuleBase : public IModule
{
public:
    ModuleBase (const juce::String& moduleID, const juce::String& displayName)
    {
        moduleInfo.id = moduleID;
        moduleInfo.name = displayName;
    }

    void parameterChanged (const juce::String&, float) override {}
    ModuleInfo& getModuleInfo() override { return moduleInfo; }

protected:
    /** [audio thread] Raw value of parameter k of this module's list; 0 before attachment. */
    float getParameterValue (size_t index) const noexcept
    {
        return index < moduleInfo.parameterValues.size() && moduleInfo.parameterValues[index] != nullptr
                   ? moduleInfo.parameterValues[index]->load (std::memory_order_relaxed)
                   : 0.0f;
    }

    ModuleInfo moduleInfo;
};

} // namespace ombrixal
