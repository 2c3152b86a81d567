// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/synth/VoiceEnvelope.h"

#include <cmath>

namespace ombrixal
{

// Shapes a voice's audio with one gain per sample, shared by all channels. setParameters turns
// times into per-sample steps, noteOn and noteOff pick the segment, and applyEnvelopeToBuffer
// walks through the segments, changing over in the middle of a block where one ends. The methods
// rely on the sign of a coefficient: positive means the segment exists, -1 that it is skipped, and
// 0 that it was cleared when the note ended. The gain is the level minus the floor, so an
// exponential that has come down to the floor gives silence.
VoiceEnvelope::VoiceEnvelope()
{
    setParameters ({ 0.1f, 0.1f, 1.0f, 0.1f });
}

void VoiceEnvelope::setParameters (const Parameters& p)
{
    parameters = p;
    sustainLevel = std::max (p.sustain, floor);
    // The step covers 0 to 1 in the attack time: 0.1 s at 44100 Hz gives 1/4410 per sample.
    attackStep = p.attack > 0.0f ? (float) (1.0 / ((double) p.attack * sampleRate)) : -1.0f;

    const double decayLength = (double) p.decay * sampleRate;

    if (p.decay > 0.0f && decayLength >= 2.0)
    {
        // The sustain is raised to the floor because a ratio of 0 would give a multiplier of 0,
        // which the tests below take for no decay. With a sustain of 0.5 over 4410 samples the
        // multiplier is 0.5^(1/4410), about 0.99984.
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
    // Looks for the exact zeros of clearCoefficients. setParameters marks a missing segment with
    // -1, so a sound with neither attack nor decay is not mistaken for a cleared one.
    return attackStep == 0.0f && decayMultiplier == 0.0f;
}

void VoiceEnvelope::noteOn()
{
    // After an end or a hard stop the coefficients are 0: without this a note restarted
    // before the next parameter push would start in sustain with no attack and click.
    if (coefficientsCleared())
        setParameters (parameters);

    // The level is not reset here, so a note restarted while it still sounds climbs from where it
    // stands instead of dropping to 0 first.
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
            // Too short for a curve: with no samples left, the release case ends the note on the
            // first sample it renders.
            releaseMultiplier = -1.0f;
            releaseSamples = 0;
        }
        else
        {
            // Starting from the current level makes the release last its full time from any
            // height: from 0.5 the ratio is 0.002, spread over releaseLength steps. The lower
            // bound on the level prevents a division by zero.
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

    // The gains of a stretch are worked out segment by segment (the same per-sample steps, without
    // the state test on every sample), then every channel is multiplied in one vector pass.
    constexpr int stretch = 256;
    float gains[stretch];

    for (int first = std::max (0, startSample); first < end; first += stretch)
    {
        const int n = std::min (stretch, end - first);
        int j = 0;

        while (j < n)
        {
            switch (state)
            {
                case attack:
                    for (; j < n; ++j)
                    {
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

                            // The break skips the loop's own increment, so the index moves on
                            // here. The while loop then enters the new segment at the next sample
                            // of the same stretch.
                            gains[j++] = level - floor;
                            break;
                        }

                        gains[j] = level - floor;
                    }
                    break;

                case decay:
                case release:
                {
                    // Plain steps until the one on which the segment ends.
                    const float multiplier = state == decay ? decayMultiplier : releaseMultiplier;
                    // Holds back the segment's last step for the code below. With 58 samples left
                    // and 256 to fill, 57 are plain and the 58th changes the state; with 1000
                    // left, all 256 are plain and the countdown carries into the next stretch.
                    const int plain = std::min (n - j, std::max (0, samplesLeft - 1));

                    for (int e = j + plain; j < e; ++j)
                    {
                        level *= multiplier;
                        gains[j] = level - floor;
                    }

                    samplesLeft -= plain;

                    if (j < n)
                    {
                        level *= multiplier;

                        if (--samplesLeft < 1)
                        {
                            if (state == decay)
                            {
                                // Sets the exact target, which removes the rounding of many
                                // multiplications and the fraction lost when decayLength was cut
                                // to whole samples.
                                level = sustainLevel;
                                state = sustain;
                            }
                            else
                            {
                                level = 0.0f;
                                clearCoefficients();
                                state = idle;
                            }
                        }

                        gains[j++] = level - floor;
                    }
                    break;
                }

                case sustain:
                    level = sustainLevel;

                    for (const float g = level - floor; j < n; ++j)
                        gains[j] = g;
                    break;

                default:   // idle
                    for (; j < n; ++j)
                        gains[j] = 0.0f;
                    break;
            }
        }

        for (int c = 0; c < numChannels; ++c)
            juce::FloatVectorOperations::multiply (data[c] + first, gains, n);
    }
}

} // namespace ombrixal
