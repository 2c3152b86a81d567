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

namespace
{
// tan (x) as numerator / denominator, for -pi/4 <= x < pi/2: a rational approximation on
// [-pi/4, pi/4] (relative error about 2e-15, so G and h round to the same floats as with the
// library tangent) and tan x = 1 / tan (pi/2 - x) above. A cutoff moved by the envelope needs
// one per sample, and this is several times cheaper than the library call.
inline void tangentParts (double x, double& numerator, double& denominator) noexcept
{
    constexpr double quarterPi = 0.78539816339744830962, halfPi = 1.57079632679489661923;

    if (x < -quarterPi || x >= halfPi)
    {
        numerator = std::tan (x);
        denominator = 1.0;
        return;
    }

    const bool reciprocal = x > quarterPi;
    const double z = reciprocal ? halfPi - x : x;
    const double zz = z * z;
    const double p = (-1.30936939181383777646e4 * zz + 1.15351664838587416140e6) * zz - 1.79565251976484877988e7;
    const double q = (((zz + 1.36812963470692954678e4) * zz - 1.32089234440210967447e6) * zz
                      + 2.50083801823357915839e7) * zz - 5.38695755929454629881e7;
    const double n = z * q + z * zz * p;
    numerator = reciprocal ? q : n;
    denominator = reciprocal ? n : q;
}
} // namespace

void LadderFilter::updateCoefficients (float cutoffHz) noexcept
{
    // Below half the sample rate, or the tangent blows up at low host rates.
    designedCutoff = cutoffHz;
    const double fc = juce::jmin ((double) cutoffHz, maximumCutoffHz (sampleRate));

    // zero-delay-feedback ladder, g = tan (pi fc / fs) = a / b, so G = a / (a + b), h = b / (a + b)
    double a = 0.0, b = 1.0;
    tangentParts (juce::MathConstants<double>::pi * fc / sampleRate, a, b);
    const double scale = 1.0 / (a + b);
    stageGain = (float) (a * scale);
    stageGainPower4 = stageGain * stageGain * stageGain * stageGain;
    feedbackScale = (float) (b * scale);
}

namespace
{
// Per-sample coefficients of the ladder, expanded so that a sample's four stages and the
// feedback come straight from the previous states (the cascade in closed form, with a
// stage written y = G in + (1 - G) s and its new state s' = 2 y - s):
//   u    = alpha x - sum beta_m s_m
//   s_j' = 2 G^j u + 2 t_j - s_j,   t_j = sum_{m<j} G^(j-1-m) (1 - G) s_m
//   y_j  = (s_j' + s_j) / 2
// This keeps the loop-carried dependency short and lets two channels share one register.
struct LadderSampleCoefficients
{
    double alpha;
    double beta[4];
    double twoGPower[4];     // 2 G^j, j = 1..4
    double twoFromState[4];  // 2 G^d (1 - G), d = 0..3
};

#if defined (__GNUC__) || defined (__clang__)
using Pair = double __attribute__ ((vector_size (2 * sizeof (double))));
inline Pair makePair (double a, double b) noexcept { return Pair { a, b }; }
inline Pair splat (double a) noexcept { return Pair { a, a }; }
inline double lane (const Pair& p, int i) noexcept { return p[i]; }
#else
struct Pair
{
    double v[2];
    friend Pair operator+ (Pair a, Pair b) noexcept { return { { a.v[0] + b.v[0], a.v[1] + b.v[1] } }; }
    friend Pair operator- (Pair a, Pair b) noexcept { return { { a.v[0] - b.v[0], a.v[1] - b.v[1] } }; }
    friend Pair operator* (Pair a, Pair b) noexcept { return { { a.v[0] * b.v[0], a.v[1] * b.v[1] } }; }
};
inline Pair makePair (double a, double b) noexcept { return { { a, b } }; }
inline Pair splat (double a) noexcept { return { { a, a } }; }
inline double lane (const Pair& p, int i) noexcept { return p.v[i]; }
#endif

// Filters one or two channels, one per lane of a pair; lastStageOnly: the taps are those of
// the 24 dB low-pass (the voices' filter), whose output is y4 alone.
template <bool twoChannels, bool lastStageOnly>
void runLadder (const LadderSampleCoefficients* coefficients, int numSamples,
                float* left, float* right, std::array<double, 4>* states,
                const std::array<double, 5>& taps) noexcept
{
    auto& a = states[0];
    auto& b = states[twoChannels ? 1 : 0];
    Pair s0 = makePair (a[0], b[0]), s1 = makePair (a[1], b[1]), s2 = makePair (a[2], b[2]), s3 = makePair (a[3], b[3]);
    const Pair tapU = splat (taps[0]);
    const Pair half1 = splat (0.5 * taps[1]), half2 = splat (0.5 * taps[2]),
               half3 = splat (0.5 * taps[3]), half4 = splat (0.5 * taps[4]);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto& k = coefficients[i];
        const Pair x = makePair ((double) left[i], twoChannels ? (double) right[i] : 0.0);
        const Pair u = x * splat (k.alpha)
                     - ((s0 * splat (k.beta[0]) + s1 * splat (k.beta[1]))
                        + (s2 * splat (k.beta[2]) + s3 * splat (k.beta[3])));

        const Pair f0 = splat (k.twoFromState[0]), f1 = splat (k.twoFromState[1]),
                   f2 = splat (k.twoFromState[2]), f3 = splat (k.twoFromState[3]);
        const Pair n0 = u * splat (k.twoGPower[0]) + (s0 * f0 - s0);
        const Pair n1 = u * splat (k.twoGPower[1]) + ((s0 * f1 + s1 * f0) - s1);
        const Pair n2 = u * splat (k.twoGPower[2]) + (((s0 * f2 + s1 * f1) + s2 * f0) - s2);
        const Pair n3 = u * splat (k.twoGPower[3]) + (((s0 * f3 + s1 * f2) + (s2 * f1 + s3 * f0)) - s3);

        const Pair out = lastStageOnly ? (n3 + s3) * splat (0.5)
                                       : u * tapU + (((n0 + s0) * half1 + (n1 + s1) * half2)
                                                     + ((n2 + s2) * half3 + (n3 + s3) * half4));
        s0 = n0; s1 = n1; s2 = n2; s3 = n3;

        left[i] = (float) lane (out, 0);

        if (twoChannels)
            right[i] = (float) lane (out, 1);
    }

    a = { lane (s0, 0), lane (s1, 0), lane (s2, 0), lane (s3, 0) };

    if (twoChannels)
        b = { lane (s0, 1), lane (s1, 1), lane (s2, 1), lane (s3, 1) };
}
} // namespace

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

    // Stack scratch: the coefficients of one stretch, shared by every channel.
    constexpr int stretch = 64;
    LadderSampleCoefficients coefficients[stretch];

    for (int start = 0; start < numSamples; start += stretch)
    {
        const int n = juce::jmin (stretch, numSamples - start);

        for (int i = 0; i < n; ++i)
        {
            float fc = cutoffSmoother.getNextValue();
            bool due = cutoffSmoother.hasMoved();
            const float amount = envelopeAmountSmoother.getNextValue();

            if (modulation != nullptr)
            {
                fc = juce::jlimit (20.0f, maximumModulatedCutoff, modulation[start + i] * amount + fc);
                due = true;
            }

            const double k = 4.0 * (double) resonanceSmoother.getNextValue();

            // A modulated cutoff that holds still (a finished envelope) needs no new tangent.
            if (due && fc != designedCutoff)
                updateCoefficients (fc);

            const double G = stageGain;
            const double h = feedbackScale;
            const double q = 1.0 - G;
            const double G2 = G * G, G3 = G2 * G;
            const double inverse = 1.0 / (1.0 + k * (double) stageGainPower4);
            const double feedback = k * inverse;

            auto& c = coefficients[i];
            c.alpha = (1.0 + k) * inverse;
            c.beta[0] = feedback * (G3 * h);
            c.beta[1] = feedback * (G2 * h);
            c.beta[2] = feedback * (G * h);
            c.beta[3] = feedback * h;
            c.twoGPower[0] = 2.0 * G;
            c.twoGPower[1] = 2.0 * G2;
            c.twoGPower[2] = 2.0 * G3;
            c.twoGPower[3] = 2.0 * (G3 * G);
            c.twoFromState[0] = 2.0 * q;
            c.twoFromState[1] = 2.0 * (G * q);
            c.twoFromState[2] = 2.0 * (G2 * q);
            c.twoFromState[3] = 2.0 * (G3 * q);
        }

        const bool lastStageOnly = tapWeights == std::array<double, 5> { 0.0, 0.0, 0.0, 0.0, 1.0 };
        int ch = 0;

        for (; ch + 1 < numChannels; ch += 2)
        {
            auto* run = lastStageOnly ? &runLadder<true, true> : &runLadder<true, false>;
            run (coefficients, n, data[ch] + start, data[ch + 1] + start, &channelStates[(size_t) ch], tapWeights);
        }

        if (ch < numChannels)
        {
            auto* run = lastStageOnly ? &runLadder<false, true> : &runLadder<false, false>;
            run (coefficients, n, data[ch] + start, nullptr, &channelStates[(size_t) ch], tapWeights);
        }
    }
}

} // namespace ombrixal
