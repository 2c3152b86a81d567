// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ParameterFactories.h"
#include "engine/Module.h"

namespace ombrixal
{

/** A one-parameter gain module ("<id>Volume", 0 to 1), unsmoothed. No product chain uses it. */
class VolumeModule : public ModuleBase
{
public:
    using ModuleBase::ModuleBase;

    ParameterList createParameters() override
    {
        ParameterList parameters;
        // Added first, so it is entry 0 of the module's values, the index that process reads.
        parameters.push_back (createFloatParameter (moduleInfo.id + "Volume", "Volume", { 0.0f, 1.0f }, 1.0f,
                                                    linearMapping, integerText));
        return parameters;
    }

    void reset() override {}
    void prepare (const PrepareInfo&) override {}

    void process (juce::AudioBuffer<float>& buffer, ProcessContext& context) override
    {
        // Read once per block, so a change takes effect as a step at the next block; before the
        // values are attached it is 0 and the block is silenced.
        const float gain = getParameterValue (0);

        // The shorter of the two lengths keeps the gain inside the buffer.
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            buffer.applyGain (c, 0, juce::jmin (context.numSamples, buffer.getNumSamples()), gain);
    }
};

} // namespace ombrixal
