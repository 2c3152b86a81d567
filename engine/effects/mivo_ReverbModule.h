// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Module.h"
#include "engine/dsp/DryWetMixer.h"
#include "engine/effects/ConvolutionReverb.h"

#include <array>

namespace mivo
{

/** The reverb stage: convolves a copy of the block with one of six built-in responses, shaped by
    Decay, and mixes it back by Mix. */
class mivo_ReverbModule : public ombrixal::ModuleBase
{
public:
    static constexpr int numModes = 6;

    mivo_ReverbModule (const juce::String& moduleID, const juce::String& displayName);

    /** [any thread, also audio for host automation] Mode and Decay stage a fresh response; never allocates. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    ombrixal::ParameterList createParameters() override;
    void reset() override {}
    void prepare (const ombrixal::PrepareInfo& info) override;
    void process (juce::AudioBuffer<float>& buffer, ombrixal::ProcessContext& context) override;

    /** The built-in response of a mode, found by its resource name; empty for other modes. */
    static ombrixal::ConvolutionReverb::MemorySource getImpulseResponse (int mode);
    /** The resource name of a mode's response ("Hall_wav" ...), or nullptr. */
    static const char* getImpulseResponseName (int mode);

    ombrixal::ConvolutionReverb& getReverb() noexcept { return reverb; }

private:
    enum ParameterIndex { activeIndex = 0, modeIndex, decayIndex, mixIndex };

    void loadImpulseResponse (int mode) noexcept;

    juce::AudioBuffer<float> wetBuffer;
    ombrixal::DryWetMixer mixer { 44100.0, 0.015f };
    ombrixal::ConvolutionReverb reverb;
    std::array<ombrixal::ConvolutionReverb::MemorySource, numModes> sources;
    int maximumBlockSize = 0;
};

} // namespace mivo
