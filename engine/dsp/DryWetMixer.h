// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dsp/LinearSmoother.h"

namespace ombrixal
{

/** Per-sample crossfade from a first (dry) to a second (wet) input by a smoothed wet share. */
class DryWetMixer
{
public:
    DryWetMixer() = default;
    DryWetMixer (double sampleRateHz, float rampSeconds) : share (sampleRateHz, rampSeconds) {}

    void prepare (const PrepareInfo& info) noexcept { share.prepare (info); }
    void reset() noexcept { share.reset(); }
    void setSampleRate (double sampleRateHz) noexcept { share.setSampleRate (sampleRateHz); }
    void setRampSeconds (float seconds) noexcept { share.setRampSeconds (seconds); }

    /** [audio thread] The wet share, 0 to 1; ramps unless it is the first value. */
    void setMix (float wetShare) noexcept { share.setTarget (wetShare, false); }

    /** [audio thread] output = (1 - w) first + w second, per sample. The output may be an input. */
    void process (juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& first,
                  const juce::AudioBuffer<float>& second, const ProcessContext& context) noexcept
    {
        const int numChannels = juce::jmin (output.getNumChannels(), first.getNumChannels(), second.getNumChannels());
        const int numSamples = juce::jmin (context.numSamples, output.getNumSamples(),
                                           first.getNumSamples(), second.getNumSamples());
        auto* const* out = output.getArrayOfWritePointers();

        for (int i = 0; i < numSamples; ++i)
        {
            const float w = share.getNextValue();

            for (int c = 0; c < numChannels; ++c)
                out[c][i] = (1.0f - w) * first.getSample (c, i) + w * second.getSample (c, i);
        }
    }

    LinearSmoother& getSmoother() noexcept { return share; }

private:
    LinearSmoother share;
};

} // namespace ombrixal
