// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dsp/ModulationSource.h"

#include <limits>

namespace ombrixal
{

// Fills a buffer with one control value per sample, the same in each channel, in the shape last
// set. The two paired shapes advance a pair of phase accumulators and crossfade the results by the
// smoothed mix. The random glide walks along exponential segments from one random target to the
// next, and the finished block then passes through the class's own low-pass. Phases, countdowns
// and the current segment carry over between calls, so consecutive blocks join up. Call prepare
// before process, because phase steps and segment lengths are worked out from its sample rate.
void ModulationSource::prepare (const PrepareInfo& info)
{
    sampleRate = info.sampleRate;
    rate1.prepare (info);
    rate2.prepare (info);
    mix.prepare (info);
    filter.prepare (info);
}

// Zeroed countdowns count as due, so the next random-glide sample starts a new segment at once,
// from 0, which comes out as -1.
void ModulationSource::reset() noexcept
{
    rate1.reset();
    rate2.reset();
    mix.reset();
    filter.reset();
    phase1 = phase2 = 0.0;
    spread = 0.0f;
    randomTarget = 0.0f;
    spreadCountdown = targetCountdown = 0;
    randomValue = curvature = decay = asymptote = k = 0.0;
}

int ModulationSource::segmentLength (double samples) noexcept
{
    // A rate above the sample rate would give 0 samples, a rate of 0 no number at all:
    // keep every segment at least one sample long and finite.
    if (! (samples >= 1.0))
        return 1;

    // Converting a double beyond the range of int is undefined, so huge or infinite lengths are
    // capped before the cast.
    return samples < (double) std::numeric_limits<int>::max() ? (int) samples
                                                               : std::numeric_limits<int>::max();
}

void ModulationSource::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    const int numSamples = juce::jmin (context.numSamples, buffer.getNumSamples());
    const int numChannels = buffer.getNumChannels();
    auto* const* data = buffer.getArrayOfWritePointers();
    const double w = juce::MathConstants<double>::twoPi / sampleRate;
    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    constexpr float pi = juce::MathConstants<float>::pi;

    // An unknown shape leaves the buffer untouched and does not advance the smoothers.
    if (shape != sinePair && shape != randomGlide && shape != trianglePair)
        return;

    for (int i = 0; i < numSamples; ++i)
    {
        const float r1 = rate1.getNextValue();
        const float r2 = rate2.getNextValue();
        const float mx = mix.getNextValue();
        float value = 0.0f;

        if (shape == randomGlide)
        {
            // A countdown at or below 0 is due, so a too-short segment can never stall the walk.
            if (spreadCountdown <= 0)
            {
                spreadCountdown = segmentLength (sampleRate / (double) r1);
                spread = juce::Random::getSystemRandom().nextFloat() - 0.5f;
            }

            if (targetCountdown <= 0)
            {
                const double old = randomTarget;
                // The divisor is r2 * (1 + spread * mx). With r2 at 2 Hz and mx at 1, a spread
                // between -0.5 and 0.5 gives 1 to 3 Hz, or segments of 44100 down to 14700 samples
                // at 44.1 kHz.
                const float divisor = r2 * spread * mx + r2;
                const int length = segmentLength (sampleRate / (double) divisor);
                targetCountdown = length;
                randomTarget = juce::Random::getSystemRandom().nextFloat();

                double c = (1.0 - (double) glide) * 64.0;
                // The floor keeps 1 - exp (-c) away from zero, since k divides by it. A glide of 1
                // gives a nearly straight line, while a glide of 0 gives c = 64 and a jump early
                // in the segment.
                if (c <= 0.01)
                    c = 0.01;

                curvature = -c;
                k = ((double) randomTarget - old) / (1.0 - std::exp (-c));
                // The segment is asymptote - k * decay^n: old at n = 0, and randomTarget at n =
                // length, where the next segment begins, so the curve has no step.
                asymptote = k + old;
                decay = std::exp (-c / (double) length);
                randomValue = old;
            }
            else
            {
                k *= decay;
                randomValue = asymptote - k;
            }

            value = (float) (2.0 * randomValue - 1.0);
            --spreadCountdown;
            --targetCountdown;
        }
        else
        {
            phase1 += (double) r1 * w;
            phase2 += (double) r2 * w;

            if (shape == sinePair)
            {
                value = (float) (std::sin (phase1) * (1.0 - (double) mx) + std::sin (phase2) * (double) mx);
            }
            else
            {
                const float p1 = (float) phase1;
                const float p2 = (float) phase2;
                // The triangle rises over the first half turn and falls over the second: a phase
                // of pi / 2 gives 0.5, pi gives 1 and 3 pi / 2 gives 0.5 again.
                const float t1 = p1 <= pi ? p1 / pi : 1.0f - (p1 - pi) / pi;
                const float t2 = p2 <= pi ? p2 / pi : 1.0f - (p2 - pi) / pi;
                value = (2.0f * t1 - 1.0f) * (1.0f - mx) + (2.0f * t2 - 1.0f) * mx;
            }

            // The triangle formula holds for one turn only, so the phases are wrapped after each
            // sample.
            phase1 = std::fmod (phase1, twoPi);
            phase2 = std::fmod (phase2, twoPi);
        }

        for (int c = 0; c < numChannels; ++c)
            data[c][i] = value;
    }

    if (shape == randomGlide)
        filterRandomGlide (buffer, context);
}

void ModulationSource::filterRandomGlide (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    const int half = (int) sampleRate / 2 - 20;
    // A glide of 0 gives 1005 Hz, 0.5 gives 505 Hz and 1 gives 5 Hz, so longer glides are also
    // smoothed more. The limit in half matters only at very low sample rates.
    const int wanted = (int) ((1.0f - glide) * 1000.0f + 5.0f);
    const int cutoffHz = wanted <= half ? juce::jmax (1, wanted) : half;

    filter.setType (StateVariableFilter::lowPass);
    filter.setCutoff ((float) cutoffHz);
    filter.setResonance (0.0f);
    filter.process (buffer, context);
}

} // namespace ombrixal
