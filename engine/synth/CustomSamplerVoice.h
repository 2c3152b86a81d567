// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ProcessContext.h"
#include "engine/dsp/LadderFilter.h"
#include "engine/synth/SampleZone.h"
#include "engine/synth/VoiceEnvelope.h"

#include <array>
#include <random>

namespace ombrixal
{

/** The synthesiser's view of one loaded zone; points at the sound manager's zone, never owns it. */
class CustomSamplerSound : public juce::SynthesiserSound
{
public:
    explicit CustomSamplerSound (SampleZone* zoneToPlay) : zone (zoneToPlay) {}

    bool appliesToNote (int note) override { return zone != nullptr && zone->lowNote <= note && note <= zone->highNote; }
    bool appliesToChannel (int) override { return true; }

    /** The first layer, in zone order, whose velocity range holds trunc (gain * 127); null when none. */
    const juce::AudioBuffer<float>* findLayer (float gain) const noexcept;

    std::array<int, 3> getKeyRange() const noexcept;
    double getSampleRate() const noexcept { return zone != nullptr ? zone->sampleRate : 0.0; }
    const SampleZone* getZone() const noexcept { return zone; }

private:
    SampleZone* zone = nullptr;
};

/** What the synthesiser asks of its voices beyond the framework's interface. */
class IOmbrixalSynthesizerVoice
{
public:
    virtual ~IOmbrixalSynthesizerVoice() = default;
    virtual bool isFastReleasing() = 0;
};

/** Plays one layer of one zone: velocity curve, random pan, pitch bend, cubic interpolation
    (forwards or backwards, full or half speed, from a start fraction), amplitude envelope and
    a ladder low-pass whose cutoff follows the note and a second envelope. Audio thread only
    after prepare; the setters are plain stores made before each block.
*/
class CustomSamplerVoice : public juce::SynthesiserVoice,
                           public IOmbrixalSynthesizerVoice
{
public:
    CustomSamplerVoice();
    ~CustomSamplerVoice() override = default;

    /** [loader thread, under the busy flag] Sizes the buffers, filter and envelopes; may allocate. */
    void prepare (const PrepareInfo& info);

    bool canPlaySound (juce::SynthesiserSound*) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    bool isFastReleasing() override { return fastReleasing; }

    /** [audio thread] Seconds, seconds, level 0..1, seconds. */
    void setAmpEnvelope (float attack, float decay, float sustain, float release);
    void setFilterEnvelope (float attack, float decay, float sustain, float release);
    void setReverse (bool shouldReverse) noexcept { reverse = shouldReverse; }
    void setSpeed (float newSpeed) noexcept { speed = newSpeed; }
    void setStartPosition (float fraction) noexcept { startPosition = fraction; }
    void setVelocityCurve (float curve) noexcept { velocityCurve = curve; }
    void setRandomPan (float width) noexcept { randomPan = width; }
    void setFilter (float slope, float cutoff, float resonance, float keyTracking, float envAmount);

    /** Gain of a velocity 0..1 under a curve: 0.001 at 0, 1.0 at 1, linear for |curve| < 0.01. */
    static float velocityToGain (float velocity, float curve);

    // For tests and the bench.
    double getPitchRatio() const noexcept { return pitchRatio; }
    double getReadPosition() const noexcept { return readPosition; }
    float getPitchBend() const noexcept { return pitchBend; }
    float getLeftGain() const noexcept { return leftGain; }
    float getRightGain() const noexcept { return rightGain; }
    float getVelocityGain() const noexcept { return velocityGain; }
    const VoiceEnvelope& getAmpEnvelope() const noexcept { return ampEnvelope; }

private:
    void renderChunk (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples);
    float keyTrackFactor (int note) noexcept;

    juce::AudioBuffer<float> renderBuffer;
    double pitchRatio = 0.0;
    double readPosition = 0.0;
    float leftGain = 0.0f, rightGain = 0.0f;
    float pitchBendRange = 2.0f;
    float pitchBend = 0.0f;
    float velocityGain = 0.0f;
    bool reverse = false;
    float speed = 1.0f;
    std::array<float, 2> frameValues {};
    float startPosition = 0.0f;
    VoiceEnvelope ampEnvelope;
    VoiceEnvelope filterEnvelope;
    juce::AudioBuffer<float> modulationBuffer;
    ProcessContext filterContext;
    float filterSlope = 0.0f;
    float filterCutoff = 20000.0f;
    float filterResonance = 0.0f;
    float keyTrack = 0.0f;
    float envelopeAmount = 0.0f;
    LadderFilter filter;
    float velocityCurve = 0.0f;
    float randomPan = 0.0f;
    bool fastReleasing = false;
    std::uniform_real_distribution<float> panDistribution { -1.0f, 1.0f };
    std::mt19937 randomEngine;

    // 2^(bend/12) and 2^(key-tracked semitones/12) for the last inputs seen.
    float cachedBend = 0.0f;
    double cachedBendFactor = 1.0;
    float cachedKeySemitones = 0.0f;
    float cachedKeyFactor = 1.0f;

    // What prepare sized the buffers for: longer renders run in chunks of this length.
    int preparedBlockSize = 0;
    int preparedChannels = 0;

    JUCE_DECLARE_NON_COPYABLE (CustomSamplerVoice)
};

} // namespace ombrixal
