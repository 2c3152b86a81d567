// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dsp/LinearSmoother.h"

#include <array>
#include <vector>

namespace ombrixal
{

/** Four-pole zero-delay-feedback ladder whose output mixes the input stage and the four one-pole
    stages: low-, high- and band-pass at 12 or 24 dB per octave from one structure.
    Cutoff, resonance and envelope amount are smoothed; an optional modulation buffer moves the
    cutoff per sample. Audio thread only after prepare.
*/
class LadderFilter
{
public:
    enum Parameter { typeParameter = 0, slopeParameter = 1, cutoffParameter = 2,
                     resonanceParameter = 3, envelopeAmountParameter = 4 };

    enum Type { lowPass = 0, highPass = 1, bandPass = 2 };
    enum Slope { slope12dB = 0, slope24dB = 1 };

    LadderFilter();

    /** [audio thread] Numbered settings; unknown indices are ignored. */
    void setParameter (int index, float value) noexcept;

    /** [audio thread] Channel 0 of this buffer (not owned) adds to the cutoff per sample. */
    void setModulationBuffer (juce::AudioBuffer<float>* buffer) noexcept { modulationBuffer = buffer; }

    /** [preparing thread] Makes one zeroed state per channel; may allocate. */
    void prepare (const PrepareInfo& info);

    /** [audio thread] Clears the signal state and the smoothers; keeps type, slope and modulation. */
    void reset() noexcept;

    /** [audio thread] Filters the first context.numSamples samples of every prepared channel in place. */
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;

    int getType() const noexcept { return type; }
    int getSlope() const noexcept { return slope; }
    const std::array<double, 5>& getTapWeights() const noexcept { return tapWeights; }

private:
    void updateTapWeights() noexcept;
    void updateCoefficients (float cutoffHz) noexcept;

    double sampleRate = 44100.0;
    juce::AudioBuffer<float>* modulationBuffer = nullptr;
    int type = lowPass;
    int slope = slope24dB;
    LinearSmoother cutoffSmoother { 44100.0, 0.015f };
    LinearSmoother resonanceSmoother { 44100.0, 0.015f };
    LinearSmoother envelopeAmountSmoother { 44100.0, 0.015f };
    float stageGain = 0.0f;         // G = g / (1 + g)
    float stageGainPower4 = 0.0f;   // G^4
    float feedbackScale = 1.0f;     // h = 1 / (1 + g)
    float designedCutoff = -1.0f;   // the cutoff G and h were computed for; -1 before the first
    std::vector<std::array<double, 4>> channelStates;
    std::array<double, 5> tapWeights {};
    std::array<double, 5> stageOutputs {};
};

} // namespace ombrixal
