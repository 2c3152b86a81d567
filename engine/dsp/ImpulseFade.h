// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ombrixal
{

/** A gain ramp for shaping an impulse response: start + k (1 - e^(curve t / length)),
    or a straight line when the curve is near 0. Applied once per response.
*/
class ImpulseFade
{
public:
    void setup (float startGain, float endGain, float curveShape, int lengthSamples) noexcept
    {
        start = startGain;
        end = endGain;
        curve = curveShape;
        samplesLeft = lengthSamples;
        current = startGain;
        // Near 0 the divisor 1 - e^curve vanishes, so the exponential form cannot be used.
        linear = std::abs (curveShape) < 0.01f;

        if (linear)
        {
            step = lengthSamples > 0 ? (double) (endGain - startGain) / lengthSamples : 0.0;
        }
        else
        {
            // For a fade from 1 to 0 with curve -5, k is about -1.0068 and the asymptote -0.0068.
            // The gain, asymptote - k, starts at 1 and reaches 0 when k has shrunk by e^-5.
            k = (double) (endGain - startGain) / (1.0 - (double) std::exp (curveShape));
            asymptote = startGain + k;
            // The ratio between neighbouring samples, so apply() needs one multiplication per
            // sample instead of an exponential.
            step = lengthSamples > 0 ? std::exp ((double) curveShape / lengthSamples) : 1.0;
        }
    }

    void apply (juce::AudioBuffer<float>& buffer, int numSamples) noexcept
    {
        const int n = juce::jmin (numSamples, buffer.getNumSamples());
        auto* const* data = buffer.getArrayOfWritePointers();

        for (int i = 0; i < n; ++i)
        {
            // The gain is used before it advances: a linear fade from 1 to 0 over 4 samples gives
            // 1, 0.75, 0.5, 0.25, then 0.
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                data[c][i] *= current;

            // The position carries over between calls. After the ramp the last gain holds; a
            // length of 0 keeps the start gain.
            if (samplesLeft > 0)
            {
                if (linear)
                {
                    current = (float) (current + step);
                }
                else
                {
                    k *= step;
                    current = (float) (asymptote - k);
                }

                --samplesLeft;
            }
        }
    }

    float getCurrentGain() const noexcept { return current; }

private:
    float current = 1.0f;
    float start = 1.0f;
    float end = 1.0f;
    float curve = 0.0f;
    bool linear = true;
    int samplesLeft = 0;
    double step = 0.0;
    double asymptote = 0.0;
    double k = 0.0;
};

} // namespace ombrixal
