// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ombrixal
{

/** The sampler voice's attack-decay-sustain-release envelope: a straight attack to full level,
    exponential decay and release toward a floor of 0.001 (-60 dB) that stands for silence.
    Owned and driven by one voice on the audio thread.
*/
class VoiceEnvelope
{
public:
    struct Parameters
    {
        float attack = 0.1f;    // seconds
        float decay = 0.1f;     // seconds
        float sustain = 1.0f;   // level 0..1
        float release = 0.1f;   // seconds
    };

    enum State { idle = 0, attack = 1, decay = 2, sustain = 3, release = 4 };

    VoiceEnvelope();

    /** [audio thread] Stores the parameters, recomputes attack and decay, moves a running
        attack or decay on when its segment no longer exists. */
    void setParameters (const Parameters& newParameters);

    /** [audio thread] Enters the first segment that exists. */
    void noteOn();

    /** [audio thread] Starts the release from the current level. */
    void noteOff();

    /** [audio thread] Level 0, coefficients cleared, idle. */
    void hardStop();

    /** [audio thread] Steps once per sample and multiplies every channel's sample by the gain. */
    void applyEnvelopeToBuffer (juce::AudioBuffer<float>& buffer, int startSample, int numSamples);

    /** [preparing thread] The coefficients follow at the next setParameters. */
    void setSampleRate (double newSampleRate) noexcept { sampleRate = newSampleRate; }

    double getSampleRate() const noexcept { return sampleRate; }
    int getState() const noexcept { return state; }
    bool isIdle() const noexcept { return state == idle; }
    float getLevel() const noexcept { return level; }
    float getAttackStep() const noexcept { return attackStep; }
    float getDecayMultiplier() const noexcept { return decayMultiplier; }
    int getDecaySamples() const noexcept { return decaySamples; }
    float getReleaseMultiplier() const noexcept { return releaseMultiplier; }
    int getReleaseSamples() const noexcept { return releaseSamples; }
    const Parameters& getParameters() const noexcept { return parameters; }

private:
    void clearCoefficients() noexcept;
    bool coefficientsCleared() const noexcept;

    int state = idle;
    Parameters parameters;
    double sampleRate = 44100.0;
    float level = 0.0f;
    float sustainLevel = 1.0f;
    float attackStep = 0.0f;
    float decayMultiplier = 0.0f;
    int decaySamples = 0;
    float releaseMultiplier = 0.0f;
    int releaseSamples = 0;
    float floor = 0.001f;
    int samplesLeft = 0;
};

} // namespace ombrixal
