// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dsp/LadderFilter.h"

#include "engine/dsp/PitchFunctions.h"

#include <cmath>

namespace ombrixal
{

LadderFilter::LadderFilter()
{
    updateTapWeights();
}

void LadderFilter::updateTapWeights() noexcept
{
    tapWeights.fill (0.0);

    if (slope == slope12dB)
    {
        switch (type)
        {
            case lowPass:  tapWeights[2] = 1.0; break;
            case highPass: tapWeights[0] = 1.0; tapWeights[1] = -2.0; tapWeights[2] = 1.0; break;
            case bandPass: tapWeights[1] = 1.0; tapWeights[2] = -1.0; break;
            default: break;
        }
    }
    else if (slope == slope24dB)
    {
        switch (type)
        {
            case lowPass:  tapWeights[4] = 1.0; break;
            case highPass: tapWeights = { 1.0, -4.0, 6.0, -4.0, 1.0 }; break;
            case bandPass: tapWeights[2] = 1.0; tapWeights[3] = -2.0; tapWeights[4] = 1.0; break;
            default: break;
        }
    }
}

void LadderFilter::setParameter (int index, float value) noexcept
{
    switch (index)
    {
        case typeParameter:           type = (int) value; updateTapWeights(); break;
        case slopeParameter:          slope = (int) value; updateTapWeights(); break;
        case cutoffParameter:         cutoffSmoother.setTarget (value); break;
        case resonanceParameter:      resonanceSmoother.setTarget (value); break;
        case envelopeAmountParameter: envelopeAmountSmoother.setTarget (value); break;
        default: break;
    }
}

void LadderFilter::prepare (const PrepareInfo& info)
{
    sampleRate = info.sampleRate;
    cutoffSmoother.prepare (info);
    resonanceSmoother.prepare (info);
    envelopeAmountSmoother.prepare (info);
    channelStates.assign ((size_t) juce::jmax (0, info.numChannels), std::array<double, 4> {});
    designedCutoff = -1.0f;
}

void LadderFilter::reset() noexcept
{
    cutoffSmoother.reset();
    resonanceSmoother.reset();
    envelopeAmountSmoother.reset();

    for (auto& s : channelStates)
        s.fill (0.0);

    stageOutputs.fill (0.0);
}

void LadderFilter::updateCoefficients (float cutoffHz) noexcept
{
    // Below half the sample rate, or the tangent blows up at low host rates.
    designedCutoff = cutoffHz;
    const double fc = juce::jmin ((double) cutoffHz, maximumCutoffHz (sampleRate));

    // zero-delay-feedback ladder, g = tan (pi fc / fs)
    const double g = std::tan (juce::MathConstants<double>::pi * fc / sampleRate);
    stageGain = (float) (g / (1.0 + g));
    stageGainPower4 = stageGain * stageGain * stageGain * stageGain;
    feedbackScale = (float) (1.0 / (1.0 + g));
}

void LadderFilter::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    const int numSamples = juce::jmin (context.numSamples, buffer.getNumSamples());
    const int numChannels = juce::jmin (buffer.getNumChannels(), (int) channelStates.size());
    auto* const* data = buffer.getArrayOfWritePointers();

    const float* modulation = nullptr;

    if (modulationBuffer != nullptr && modulationBuffer->getNumChannels() > 0
        && modulationBuffer->getNumSamples() >= numSamples)
        modulation = modulationBuffer->getReadPointer (0);

    const float maximumModulatedCutoff = (float) juce::jmin (22000.0, maximumCutoffHz (sampleRate));

    for (int i = 0; i < numSamples; ++i)
    {
        float fc = cutoffSmoother.getNextValue();
        bool due = cutoffSmoother.hasMoved();
        const float amount = envelopeAmountSmoother.getNextValue();

        if (modulation != nullptr)
        {
            fc = juce::jlimit (20.0f, maximumModulatedCutoff, modulation[i] * amount + fc);
            due = true;
        }

        const double k = 4.0 * (double) resonanceSmoother.getNextValue();

        // A modulated cutoff that holds still (a finished envelope) needs no new tangent.
        if (due && fc != designedCutoff)
            updateCoefficients (fc);

        const double G = stageGain;
        const double h = feedbackScale;
        const double G4 = stageGainPower4;

        for (int c = 0; c < numChannels; ++c)
        {
            auto& s = channelStates[(size_t) c];
            const double x = data[c][i];

            const double S = G * G * G * h * s[0] + G * G * h * s[1] + G * h * s[2] + h * s[3];
            const double u = (x * (1.0 + k) - k * S) / (1.0 + k * G4);

            stageOutputs[0] = u;
            double in = u;

            for (int stage = 0; stage < 4; ++stage)
            {
                const double v = (in - s[(size_t) stage]) * G;
                const double y = v + s[(size_t) stage];
                s[(size_t) stage] = y + v;
                stageOutputs[(size_t) stage + 1] = y;
                in = y;
            }

            double out = 0.0;

            for (size_t t = 0; t < 5; ++t)
                out += tapWeights[t] * stageOutputs[t];

            data[c][i] = (float) out;
        }
    }
}

} // namespace ombrixal
