// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dsp/LinearSmoother.h"

namespace ombrixal
{

/** A smoothed decibel gain. Parameter 0 is the gain in dB; -100 dB and below is silence. */
class GainStage
{
public:
    enum Parameter { gainDb = 0 };

    void prepare (const PrepareInfo& info) noexcept { gain.prepare (info); }
    void reset() noexcept { gain.reset(); }

    /** [audio thread] Unknown indices are ignored. */
    void setParameter (int index, float value) noexcept
    {
        if (index == gainDb)
            gain.setTarget (decibelsToGain (value), false);
    }

    /** [audio thread] */
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
    {
        const int numChannels = buffer.getNumChannels();
        const int numSamples = juce::jmin (context.numSamples, buffer.getNumSamples());
        auto* const* data = buffer.getArrayOfWritePointers();

        for (int i = 0; i < numSamples; ++i)
        {
            const float g = gain.getNextValue();

            for (int c = 0; c < numChannels; ++c)
                data[c][i] *= g;
        }
    }

    static float decibelsToGain (float decibels) noexcept
    {
        return decibels > -100.0f ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
    }

    const LinearSmoother& getSmoother() const noexcept { return gain; }

private:
    LinearSmoother gain;
};

} // namespace ombrixal
