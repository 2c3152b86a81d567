// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/VibeEngine.h"

#include <cmath>

namespace ombrixal
{

namespace
{
    // Runs audio through four all-pass stages whose coefficients follow a simulated lamp and
    // photocell. Each control block smooths the parameters, advances a 32-bit oscillator phase,
    // turns it into a light level and that into stage coefficients. The audio then passes input
    // gain, a high-pass, a soft limiter and the four stages, and is mixed with the gained dry
    // signal. The phase runs freely from the speed, or follows the host when sync is on;
    // setTransport() then supplies position and tempo before the audio is processed. Phase sums
    // rely on unsigned wrap-around.
    constexpr double cycle = 4294967296.0;   // one oscillator cycle in phase units, 2^32
    constexpr double maximumTempoBpm = 1000.0;

    // Beats per oscillator cycle, looked up as table [23 - division].
    constexpr double beatsPerCycleTable[24] = {
        1.0 / 16.0, 1.0 / 12.0, 3.0 / 32.0, 1.0 / 8.0, 1.0 / 6.0, 3.0 / 16.0, 1.0 / 4.0, 1.0 / 3.0,
        3.0 / 8.0, 1.0 / 2.0, 2.0 / 3.0, 3.0 / 4.0, 1.0, 4.0 / 3.0, 3.0 / 2.0, 2.0,
        8.0 / 3.0, 3.0, 4.0, 8.0, 12.0, 16.0, 24.0, 32.0
    };

    // Added to the synchronised phase, by the shape's low three bits.
    constexpr juce::uint32 syncOffsets[8] = {
        0x60000000u, 0x80000000u, 0x80000000u, 0x40000000u, 0u, 0u, 0u, 0u
    };

    // Corner points of shape 0 at morph 0, 1 and 2. The pulse tops at phase peak and spans offset
    // to offset + scale, so the first set runs from 0.25 to 0.85. A linearity of 0 gives a raised
    // cosine, 1 gives straight ramps.
    struct PulseSet { float peak, scale, offset, linearity; };
    constexpr PulseSet pulseSets[3] = { { 0.438f, 0.6f, 0.25f, 0.0f },
                                        { 0.269f, 0.75f, 0.25f, 0.0f },
                                        { 0.45f, 0.5f, 0.0f, 1.0f } };
}

VibeEngine::VibeEngine()
{
    setSampleRate (44100.0f);
}

// Converts a count of phase units to its place within one cycle. A quarter cycle backwards, -2^30,
// becomes 3 * 2^30.
juce::uint32 VibeEngine::toPhase (double value) noexcept
{
    // Phase arithmetic wraps modulo 2^32; never convert a negative or huge value directly.
    if (! std::isfinite (value))
        return 0;

    value = std::fmod (value, cycle);

    if (value < 0.0)
        value += cycle;

    // A tiny negative value plus the cycle can round to exactly 2^32. That fits 64 bits and then
    // wraps to 0, whereas a direct conversion to 32 bits would be undefined.
    return (juce::uint32) (juce::uint64) value;
}

// Maps the oscillator rate to a shape position in 0..2. The pieces meet at 2 Hz (1) and at 8 Hz
// (2); 5 Hz gives 1.5.
float VibeEngine::morphFromFrequency (double hz) noexcept
{
    if (hz <= 1.0) return 0.0f;
    if (hz <= 2.0) return (float) (hz - 1.0);
    if (hz < 8.0)  return (float) ((hz + 4.0) / 6.0);
    return 2.0f;
}

void VibeEngine::updateClockFactor() noexcept
{
    // Equals 2^32 / (beatsPerCycle * 60 * rate), so multiplying by the tempo gives phase units per
    // sample. At 120 bpm, one beat per cycle and 48 kHz, a cycle takes 24000 samples. Needs a new
    // call whenever the division or the rate changes.
    clockFactor = 1073741824.0 / (beatsPerCycle * 15.0 * clockSampleRate);
}

void VibeEngine::setSampleRate (float newSampleRate) noexcept
{
    // Written as a negated test so that NaN is refused along with zero and negative rates.
    if (! (newSampleRate > 0.0f))
        return;

    sampleRate = newSampleRate;

    for (int j = 0; j < 4; ++j)
        scaledBases[j] = std::pow (bases[j], 96000.0f / sampleRate);

    // Second-order high-pass at 10 Hz with a double pole at 1 - w. b1 = -2 * b0 makes its gain
    // zero at DC, and the scaling of b0 makes it 1 at half the sample rate.
    const float w = 2.0f * std::sin (juce::MathConstants<float>::pi * 10.0f / sampleRate);
    const float v = (2.0f - w) * w;
    a1 = 2.0f - w * w - v;
    a2 = v - 1.0f;
    b0 = b2 = (a1 + 1.0f - a2) / 4.0f;
    b1 = -2.0f * b0;

    for (auto& history : highPassHistory)
        std::fill (std::begin (history), std::end (history), 0.0f);

    // Replays the stored values, because the free-running increment depends on the rate.
    for (int index = 0; index < numParameters; ++index)
        setParameter (index, raw[index]);

    // Jumps to the targets so that the new rate does not begin with a glide.
    std::copy (std::begin (targets), std::end (targets), std::begin (smoothed));
    inputGain = inputGainTarget;
    outputGain = outputGainTarget;

    rateRatio = 96000.0f / sampleRate;
    // These are the coefficients for a light level of 0, where the photocell exponent is 0.
    std::copy (std::begin (scaledBases), std::end (scaledBases), std::begin (coefficients));

    for (auto& state : allPassState)
        std::fill (std::begin (state), std::end (state), 0.0f);

    lfoPhase = 0;
    // Set after the replay, in which the division still used the old clock rate; the factor is
    // therefore computed again here.
    clockSampleRate = sampleRate;
    updateClockFactor();
}

void VibeEngine::setParameter (int index, float value) noexcept
{
    if (index < 0 || index >= numParameters)
        return;

    // Kept for setSampleRate() to replay, and read directly for shape, trim and sync.
    raw[index] = value;

    switch (index)
    {
        case manual:
        case depth:
        case mix:
            targets[index] = value;
            break;

        case speed:
            speedHz = value;
            // Phase units per sample: 1 Hz at 44.1 kHz gives 97391 after truncation.
            freeIncrement = toPhase ((double) (value * 4294967296.0f / sampleRate));
            // While synchronised, processControlBlock() takes the morph target from the host clock
            // instead.
            if (raw[sync] <= 0.5f)
                morphTarget = morphFromFrequency (speedHz);
            break;

        case rightPhase:
            rightOffset = toPhase ((double) (value * 4294967296.0f / 360.0f));
            break;

        case sync:
            if (value < 0.5f)
                morphTarget = morphFromFrequency (speedHz);
            break;

        case division:
            // Keeps the table index within 0..23; any other value, NaN included, leaves the
            // previous division in force. Division 11 reads entry 12, one beat per cycle.
            if (value >= 0.0f && value < 24.0f)
            {
                beatsPerCycle = beatsPerCycleTable[23 - (int) value];
                updateClockFactor();
            }
            break;

        case inputLevel:
            // Doubles the gain for every 6 units: 6 gives 2, 0 gives 1 and -6 gives 0.5.
            inputGainTarget = std::pow (2.0f, value / 6.0f);
            break;

        case outputLevel:
            outputGainTarget = std::pow (2.0f, value / 6.0f);
            break;

        default:   // shape and trim are read live
            break;
    }
}

void VibeEngine::setTransport (double ppqPosition, double bpm, bool isPlaying) noexcept
{
    // While stopped, the phase is not relocated and runs on from its last value at the given
    // tempo.
    if (isPlaying && std::isfinite (ppqPosition))
    {
        // floor keeps the fractional part in 0..1 also for a negative (pre-roll) position
        const double cycles = ppqPosition / beatsPerCycle;
        // At position -0.25 with one beat per cycle the fraction is 0.75, so the phase is three
        // quarters of a cycle.
        syncPhase = toPhase ((cycles - std::floor (cycles)) * cycle);
    }

    // A tempo of 0 or less (or no number) stops the clock instead of wrapping it.
    tempo = bpm > 0.0 ? juce::jmin (bpm, maximumTempoBpm) : 0.0;
    // The upper limit keeps the product within 32 bits, since converting a larger double would be
    // undefined.
    syncIncrement = (juce::uint32) juce::jlimit (0.0, cycle - 1.0, tempo * clockFactor);
}

// Passes the middle range unchanged, bends it with a parabola past each threshold and holds a
// constant beyond each end. The slope is continuous at the thresholds; a smooth join at the ends
// depends on the ceiling matching the parabola there. The lower knee needs a negative curvature to
// bend upwards.
float VibeEngine::limit (float x, const Knee& upper, const Knee& lower) noexcept
{
    if (x > upper.threshold)
    {
        if (x > upper.end)
            return upper.ceiling;

        const float over = x - upper.threshold;
        return x - over * over * upper.curvature;
    }

    if (x < lower.threshold)
    {
        if (x < lower.end)
            return lower.ceiling;

        const float under = x - lower.threshold;
        return x - under * under * lower.curvature;
    }

    return x;
}

float VibeEngine::oscillator (int shapeIndex, float x, RandomChannel& channel) noexcept
{
    constexpr float pi = juce::MathConstants<float>::pi;

    switch (shapeIndex)
    {
        case 0:
        {
            const float p = juce::jlimit (0.0f, 2.0f, morph);
            // Picks the two neighbouring pulse sets and blends them. A morph of 1.5 lies halfway
            // between sets 1 and 2, giving a scale of 0.625.
            const auto& from = p <= 1.0f ? pulseSets[0] : pulseSets[1];
            const auto& to = p <= 1.0f ? pulseSets[1] : pulseSets[2];
            const float f = p <= 1.0f ? p : p - 1.0f;
            const float peak = from.peak + (to.peak - from.peak) * f;
            const float scale = from.scale + (to.scale - from.scale) * f;
            const float offset = from.offset + (to.offset - from.offset) * f;
            const float linearity = from.linearity + (to.linearity - from.linearity) * f;

            // Rises from 0 to 1 at the peak, then falls back to 0 at the end of the cycle.
            const float u = x < peak ? x / peak : (peak - x) / (1.0f - peak) + 1.0f;
            const float r = 0.5f - 0.5f * std::cos (pi * u);
            return ((u - r) * linearity + r) * scale + offset;
        }

        case 1:
            return 0.5f - 0.5f * std::cos (2.0f * pi * x);

        case 2:
            return 2.0f * x > 1.0f ? 2.0f - 2.0f * x : 2.0f * x;

        case 3:
        {
            // Folding at half a cycle makes both edges alike. Each edge lasts from u = 1/6 to 1/3,
            // and the curve arrives at 0 and 1 with zero slope, leaving a square wave with rounded
            // corners.
            const float u = x > 0.5f ? 1.0f - x : x;
            const float y = (u - 0.25f) * 12.0f;

            if (y >= 1.0f)  return 1.0f;
            if (y <= -1.0f) return 0.0f;
            return y + 0.5f - 0.5f * y * std::abs (y);
        }

        default:
        {
            const float s = juce::jlimit (0.0f, 0.99f, 0.4f * morph + 0.1f);
            // The glide speeds up with the morph: k is 0.001 at morph 0 and 0.081 at morph 2,
            // applied once per call.
            const float k = 0.1f * s * s;

            // A phase lower than the last one means the cycle has wrapped, which is when a new
            // random target is drawn.
            if (channel.lastPhase > x)
            {
                seed = (seed * 0x51234567u) ^ 0x76567a5au;
                channel.target = (float) ((double) seed / cycle);
            }

            channel.lastPhase = x;
            channel.current += (channel.target - channel.current) * k;
            return channel.current;
        }
    }
}

float VibeEngine::lightFor (juce::uint32 phase, RandomChannel& channel) noexcept
{
    // The mask folds the shape into 0..7, so -1 becomes 7 and 8 becomes 0. processControlBlock()
    // repeats this expression to pick the sync offset, and the two must agree.
    const int shapeIndex = (int) juce::jlimit (-8.0f, 8.0f, raw[shape]) & 7;
    const float x = (float) ((double) phase / cycle);
    const float o = oscillator (shapeIndex, x, channel);
    // Depth fades from the manual level to the oscillator: manual 0.5, oscillator 1 and depth 0.5
    // give 0.75 before the trim.
    const float light = smoothed[manual] + (o - smoothed[manual]) * smoothed[depth] + raw[trim];
    return limit (light, lightUpper, lightLower);
}

void VibeEngine::setStageCoefficients (float light) noexcept
{
    // photocell law: e runs from 0 in darkness to 96000 / sr in full light
    const float e = (std::pow (101.0f, light) * 0.01f - 0.01f) * rateRatio;

    for (int j = 0; j < 4; ++j)
        coefficients[j] = std::pow (photocellFactors[j], e) * scaledBases[j];
}

void VibeEngine::processMono (const float* input, float* output, int numSamples) noexcept
{
    const float* inputs[1] { input };
    float* outputs[1] { output };
    processControlBlocks (inputs, outputs, 1, numSamples);
}

void VibeEngine::processStereo (const float* inputLeft, const float* inputRight,
                                float* outputLeft, float* outputRight, int numSamples) noexcept
{
    const float* inputs[2] { inputLeft, inputRight };
    float* outputs[2] { outputLeft, outputRight };
    processControlBlocks (inputs, outputs, 2, numSamples);
}

// Splits the block into control blocks. Parameter smoothing takes one step per piece, even a short
// last one, whereas the phase advances by the piece's real length.
void VibeEngine::processControlBlocks (const float* const* inputs, float* const* outputs,
                                       int numChannels, int numSamples) noexcept
{
    for (int start = 0; start < numSamples; start += controlBlockSize)
    {
        const int n = juce::jmin (controlBlockSize, numSamples - start);
        const float* in[2] { inputs[0] + start, numChannels > 1 ? inputs[1] + start : nullptr };
        float* out[2] { outputs[0] + start, numChannels > 1 ? outputs[1] + start : nullptr };
        processControlBlock (in, out, numChannels, n);
    }
}

void VibeEngine::processControlBlock (const float* const* inputs, float* const* outputs, int numChannels, int n) noexcept
{
    // Read every input before any output is written: the arrays may be the same.
    for (int c = 0; c < numChannels; ++c)
        std::copy (inputs[c], inputs[c] + n, dry[c]);

    for (int index : { (int) manual, (int) depth, (int) mix, (int) speed })
        smoothed[index] += (targets[index] - smoothed[index]) * (1.0f / 128.0f);

    // Oscillator and stages, once per control block
    morph += (morphTarget - morph) * 0.01f;

    if (raw[sync] > 0.5f)
    {
        const int shapeIndex = (int) juce::jlimit (-8.0f, 8.0f, raw[shape]) & 7;
        // Uses the phase at the start of the block; the next line moves it on so that it keeps
        // running between setTransport() calls.
        lfoPhase = syncOffsets[shapeIndex] + syncPhase;
        syncPhase += syncIncrement * (juce::uint32) n;
        // Turns the increment back into Hz, so the pulse shape follows the synchronised rate.
        morphTarget = morphFromFrequency ((double) syncIncrement * clockSampleRate / cycle);
    }
    else
    {
        lfoPhase += freeIncrement * (juce::uint32) n;
    }

    setStageCoefficients (lightFor (lfoPhase, randomChannels[0]));

    // Audio
    inputGain += (inputGainTarget - inputGain) / 128.0f;
    outputGain += (outputGainTarget - outputGain) / 128.0f;

    const float m = smoothed[mix];
    // Lifts the middle of the mix: at 0.5 both gains are 0.75, while at 0 and 1 just one path is
    // heard.
    const float q = m * (1.0f - m);
    const float wetGain = (m + q) * outputGain;
    const float dryGain = (1.0f - m + q) * outputGain;

    for (int c = 0; c < numChannels; ++c)
    {
        // With no offset the right channel reuses the left one's coefficients. They share one
        // array, so this must wait until the left channel's audio is done.
        if (c == 1 && rightOffset != 0)
            setStageCoefficients (lightFor (lfoPhase + rightOffset, randomChannels[1]));

        float* history = highPassHistory[c];
        float* state = allPassState[c];

        for (int i = 0; i < n; ++i)
        {
            const float x = dry[c][i] * inputGain;
            // The dry path thus carries the input gain but neither the high-pass nor the limiter.
            dry[c][i] = x;

            const float y = b0 * x + b1 * history[0] + b2 * history[1] + a1 * history[2] + a2 * history[3];
            // Slots 0 and 1 hold the last two inputs, 2 and 3 the last two outputs; the older slot
            // is written first, or its value would be lost.
            history[1] = history[0];
            history[0] = x;
            history[3] = history[2];
            history[2] = y;
            highPassed[c][i] = y;
        }

        for (int i = 0; i < n; ++i)
        {
            const float u = limit (highPassed[c][i], audioUpper, audioLower);
            // Each stage is a first-order all-pass. state[0] is the previous input and state[k]
            // the previous output of stage k, which is also the previous input of the next stage.
            // The states are therefore stored after all four outputs are known.
            const float y1 = coefficients[0] * (state[1] - u) + state[0];
            const float y2 = coefficients[1] * (state[2] - y1) + state[1];
            const float y3 = coefficients[2] * (state[3] - y2) + state[2];
            const float y4 = coefficients[3] * (state[4] - y3) + state[3];
            state[0] = u;
            state[1] = y1;
            state[2] = y2;
            state[3] = y3;
            state[4] = y4;
            wet[c][i] = y4;
        }

        for (int i = 0; i < n; ++i)
            outputs[c][i] = wetGain * wet[c][i] + dryGain * dry[c][i];
    }
}

} // namespace ombrixal
