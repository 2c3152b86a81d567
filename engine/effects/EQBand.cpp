// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/EQBand.h"

#include "engine/dsp/PitchFunctions.h"

namespace ombrixal
{

// Runs one equaliser band in place on a buffer. Frequency, resonance and gain go into smoothers as
// targets, while the type switches at once. process() steps the smoothers once per sample,
// recomputes the shared coefficients when one of them has moved, then filters each channel with
// its own pair of states. prepare() sizes those states and so sets how many channels process()
// touches.
void EQBand::setParameter (int index, float value) noexcept
{
    switch (index)
    {
        case type:
            // The cast truncates, so 1.9 gives 1. The limits leave -1 and 3 reachable, and
            // process() outputs silence for both.
            bandType = (int) juce::jlimit (-1.0f, 3.0f, value);
            break;

        case frequency:
        {
            // Whole Hz, at most half the rate, and kept below it (0.49 fs) so tan (pi f / fs) stays finite.
            const int half = (int) sampleRate / 2;
            const float highest = juce::jmin ((float) half, (float) std::floor (maximumCutoffHz (sampleRate)));
            const float hz = std::isfinite (value) ? std::trunc (juce::jlimit (0.0f, highest, value)) : 0.0f;
            frequencySmoother.setTarget (hz, false);
            break;
        }

        case resonance:
            resonanceSmoother.setTarget (value, false);
            break;

        case gainDb:
            gainSmoother.setTarget (value, false);
            break;

        default:
            break;
    }
}

void EQBand::prepare (const PrepareInfo& info)
{
    sampleRate = info.sampleRate;
    frequencySmoother.prepare (info);
    gainSmoother.prepare (info);
    resonanceSmoother.setSampleRate (info.sampleRate);

    const auto channels = (size_t) juce::jmax (0, info.numChannels);
    state1.assign (channels, 0.0);
    state2.assign (channels, 0.0);
}

void EQBand::reset() noexcept
{
    frequencySmoother.reset();
    gainSmoother.reset();
    std::fill (state1.begin(), state1.end(), 0.0);
    std::fill (state2.begin(), state2.end(), 0.0);
}

void EQBand::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    const int numSamples = juce::jmin (context.numSamples, buffer.getNumSamples());
    const int numChannels = juce::jmin (buffer.getNumChannels(), (int) state1.size());
    auto* const* data = buffer.getArrayOfWritePointers();

    for (int i = 0; i < numSamples; ++i)
    {
        const float f = frequencySmoother.getNextValue();
        const bool frequencyMoved = frequencySmoother.hasMoved();
        const float res = resonanceSmoother.getNextValue();
        const bool resonanceMoved = resonanceSmoother.hasMoved();
        const float gain = gainSmoother.getNextValue();

        if (frequencyMoved || resonanceMoved || gainSmoother.hasMoved())
        {
            // The input itself passes at gain 1, so only the excess is stored: 0 dB gives 0 and
            // -20 dB gives -0.9.
            amount = (double) (float) (std::pow (10.0, (double) gain * 0.05) - 1.0);
            g = std::tan (juce::MathConstants<double>::pi * (double) f / sampleRate);
            damping = 1.0 - (double) res;
            twoDamping = 2.0 * damping;
            // Solves the feedback loop for the high-pass output within the same sample, which is
            // why no unit delay is needed in it.
            h = 1.0 / (twoDamping * g + 1.0 + g * g);
        }

        for (int c = 0; c < numChannels; ++c)
        {
            const double x = data[c][i];
            double& s1 = state1[(size_t) c];
            double& s2 = state2[(size_t) c];

            const double hp = (x - twoDamping * s1 - g * s1 - s2) * h;
            const double bp = g * hp + s1;
            const double lp = g * bp + s2;

            double y = 0.0;

            switch (bandType)
            {
                case lowShelf:  y = x + amount * lp; break;
                // The band-pass peaks at 1 / twoDamping, so this factor keeps the centre gain at 1
                // + amount whatever the resonance.
                case peak:      y = x + amount * twoDamping * bp; break;
                case highShelf: y = x + amount * hp; break;
                default:        y = 0.0; break;
            }

            // Both states are updated after y is formed, from this sample's outputs, ready for the
            // next sample.
            s1 = g * hp + bp;
            s2 = g * bp + lp;
            data[c][i] = (float) y;
        }
    }
}

} // namespace ombrixal
