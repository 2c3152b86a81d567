// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_core/juce_core.h>

namespace ombrixal
{

/** A lamp-and-photocell phase shifter: the input is scaled, high-passed at 10 Hz, softly limited and
    sent through four all-pass stages whose coefficients follow a "light" value from a shaped LFO
    (free-running or locked to the host tempo), then mixed with the dry input. Works in control
    blocks of at most 16 samples; a plain value with no heap memory.

    Parameters: 0 manual, 1 depth, 2 mix, 3 speed (Hz), 4 right-channel phase (degrees), 5 sync,
    6 division (0..23), 7 shape (0..4), 8 trim, 9 input level (dB), 10 output level (dB).
*/
class VibeEngine
{
public:
    enum Parameter
    {
        manual = 0, depth = 1, mix = 2, speed = 3, rightPhase = 4, sync = 5,
        division = 6, shape = 7, trim = 8, inputLevel = 9, outputLevel = 10, numParameters = 11
    };

    VibeEngine();

    /** [preparing thread] Clears the filter histories and restarts the free-running phase. */
    void setSampleRate (float newSampleRate) noexcept;

    /** [audio thread] Indices outside 0..10 are ignored. */
    void setParameter (int index, float value) noexcept;

    /** [audio thread] The host's position; a negative ppq (pre-roll) or a tempo of 0 or less is safe. */
    void setTransport (double ppqPosition, double bpm, bool isPlaying) noexcept;

    /** [audio thread] Input and output may be the same array. */
    void processMono (const float* input, float* output, int numSamples) noexcept;

    /** [audio thread] Inputs and outputs may be the same arrays. */
    void processStereo (const float* inputLeft, const float* inputRight,
                        float* outputLeft, float* outputRight, int numSamples) noexcept;

    float getStageCoefficient (int stage) const noexcept { return coefficients[stage & 3]; }
    juce::uint32 getRightOffset() const noexcept { return rightOffset; }
    juce::uint32 getSyncPhase() const noexcept { return syncPhase; }
    juce::uint32 getSyncIncrement() const noexcept { return syncIncrement; }
    double getBeatsPerCycle() const noexcept { return beatsPerCycle; }
    double getTempo() const noexcept { return tempo; }
    float getMorphTarget() const noexcept { return morphTarget; }

    static constexpr int controlBlockSize = 16;

private:
    struct RandomChannel
    {
        float target, current, lastPhase;
    };

    struct Knee
    {
        float threshold, ceiling, end, curvature;
    };

    void processControlBlocks (const float* const* inputs, float* const* outputs, int numChannels, int numSamples) noexcept;
    void processControlBlock (const float* const* inputs, float* const* outputs, int numChannels, int n) noexcept;
    float lightFor (juce::uint32 phase, RandomChannel& channel) noexcept;
    float oscillator (int shapeIndex, float x, RandomChannel& channel) noexcept;
    void setStageCoefficients (float light) noexcept;
    void updateClockFactor() noexcept;
    static float morphFromFrequency (double hz) noexcept;
    static float limit (float x, const Knee& upper, const Knee& lower) noexcept;
    static juce::uint32 toPhase (double value) noexcept;

    // Tempo clock
    juce::uint32 syncPhase = 0;
    juce::uint32 syncIncrement = 0;
    double clockSampleRate = 44100.0;
    double tempo = 120.0;
    double beatsPerCycle = 8.0;
    double clockFactor = 0.0;

    // Oscillator
    juce::uint32 lfoPhase = 0;
    juce::uint32 freeIncrement = 0;
    juce::uint32 rightOffset = 0;
    float speedHz = 1.0f;
    float morphTarget = 0.0f;
    float morph = 0.0f;

    // Random generator: one seed, a glide per channel
    juce::uint32 seed = 0x7777;
    RandomChannel randomChannels[2] { { 0.5f, 0.7f, 0.0f }, { 0.15f, 0.7f, 0.0f } };

    // Stages
    float coefficients[4] {};
    float scaledBases[4] {};
    float photocellFactors[4] { 0.9822213f, 0.9748622f, 0.4398137f, 0.1324159f };
    float bases[4] { 0.9992871f, 0.9964958f, 0.9817554f, 0.9817554f };

    // Per channel: stage 1's previous input, then the previous outputs of stages 1 to 4
    float allPassState[2][5] {};

    Knee audioUpper { 0.88f, 1.0f, 1.12f, 2.0833333f };
    Knee audioLower { -0.9f, -1.0f, -1.1f, -2.4999995f };
    Knee lightUpper { 0.9f, 1.0f, 1.1f, 2.4999995f };
    Knee lightLower { 0.1f, 0.0f, -0.1f, -2.5f };

    // 10 Hz high-pass: feedback a1, a2; feed-forward b0, b1, b2; per channel x1, x2, y1, y2
    float a1 = 0.0f, a2 = 0.0f, b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    float highPassHistory[2][4] {};

    float sampleRate = 44100.0f;
    float rateRatio = 96000.0f / 44100.0f;

    float inputGainTarget = 1.0f, inputGain = 1.0f;
    float outputGainTarget = 1.0f, outputGain = 1.0f;

    float raw[numParameters] { 0.5f, 0.5f, 0.52f, 1.0f, 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    float targets[numParameters] { 0.5f, 0.5f, 0.52f, 1.0f, 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    float smoothed[numParameters] { 0.5f, 0.5f, 0.52f, 1.0f, 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f };

    float dry[2][controlBlockSize] {};
    float highPassed[2][controlBlockSize] {};
    float wet[2][controlBlockSize] {};
};

} // namespace ombrixal
