// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/synth/VoiceEnvelope.h"

#include <cmath>

namespace ombrixal
{

VoiceEnvelope::VoiceEnvelope()
{
    setParameters ({ 0.1f, 0.1f, 1.0f, 0.1f });
}

void VoiceEnvelope::setParameters (const Parameters& p)
{
    parameters = p;
    sustainLevel = std::max (p.sustain, floor);
    attackStep = p.attack > 0.0f ? (float) (1.0 / ((double) p.attack * sampleRate)) : -1.0f;

    const double decayLength = (double) p.decay * sampleRate;

    if (p.decay > 0.0f && decayLength >= 2.0)
    {
        const float ratio = std::max (p.sustain, floor) / std::max (floor, 1.0f);
        decaySamples = (int) decayLength;
        decayMultiplier = (float) std::pow ((double) ratio, 1.0 / decayLength);
    }
    else
    {
        decaySamples = 0;
        decayMultiplier = -1.0f;
    }

    if (state == attack && attackStep <= 0.0f)
        state = decayMultiplier > 0.0f ? decay : sustain;
    else if (state == decay && decayMultiplier <= 0.0f)
        state = sustain;
    else if (state == release && releaseMultiplier <= 0.0f)
        hardStop();
}

bool VoiceEnvelope::coefficientsCleared() const noexcept
{
    return attackStep == 0.0f && decayMultiplier == 0.0f;
}

void VoiceEnvelope::noteOn()
{
    // After an end or a hard stop the coefficients are 0: without this a note restarted
    // before the next parameter push would start in sustain with no attack and click.
    if (coefficientsCleared())
        setParameters (parameters);

    if (attackStep > 0.0f)
    {
        state = attack;
    }
    else if (decayMultiplier > 0.0f)
    {
        samplesLeft = decaySamples;
        level = 1.0f;
        state = decay;
    }
    else
    {
        state = sustain;
    }
}

void VoiceEnvelope::noteOff()
{
    if (state == idle)
        return;

    if (parameters.release > 0.0f)
    {
        const double releaseLength = (double) parameters.release * sampleRate;

        if (releaseLength < 2.0)
        {
            releaseMultiplier = -1.0f;
            releaseSamples = 0;
        }
        else
        {
            const float ratio = std::max (floor, 0.0f) / std::max (floor, level);
            releaseMultiplier = (float) std::pow ((double) ratio, 1.0 / releaseLength);
            releaseSamples = (int) releaseLength;
        }

        samplesLeft = releaseSamples;
        state = release;
    }
    else
    {
        hardStop();
    }
}

void VoiceEnvelope::clearCoefficients() noexcept
{
    attackStep = 0.0f;
    decayMultiplier = 0.0f;
    decaySamples = 0;
    releaseMultiplier = 0.0f;
    releaseSamples = 0;
}

void VoiceEnvelope::hardStop()
{
    level = 0.0f;
    clearCoefficients();
    state = idle;
}

void VoiceEnvelope::applyEnvelopeToBuffer (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    const int numChannels = buffer.getNumChannels();
    auto* const* data = buffer.getArrayOfWritePointers();
    const int end = std::min (startSample + numSamples, buffer.getNumSamples());

    for (int j = std::max (0, startSample); j < end; ++j)
    {
        float gain = 0.0f;

        if (state != idle)
        {
            switch (state)
            {
                case attack:
                    level += attackStep;

                    if (level >= 1.0f)
                    {
                        level = 1.0f;

                        if (decayMultiplier > 0.0f)
                        {
                            samplesLeft = decaySamples;
                            state = decay;
                        }
                        else
                        {
                            state = sustain;
                        }
                    }
                    break;

                case decay:
                    level *= decayMultiplier;

                    if (--samplesLeft < 1)
                    {
                        level = sustainLevel;
                        state = sustain;
                    }
                    break;

                case sustain:
                    level = sustainLevel;
                    break;

                case release:
                    level *= releaseMultiplier;

                    if (--samplesLeft < 1)
                    {
                        level = 0.0f;
                        clearCoefficients();
                        state = idle;
                    }
                    break;

                default:
                    break;
            }

            gain = level - floor;
        }

        for (int c = 0; c < numChannels; ++c)
            data[c][j] *= gain;
    }
}

} // namespace ombrixal
