// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dsp/StateVariableFilter.h"

#include "engine/dsp/PitchFunctions.h"

namespace ombrixal
{

// Filters each prepared channel in place, keeping two integrator states per channel from one block
// to the next. The setters only set targets; process moves the smoothers on by one step per sample
// and recalculates the shared coefficients when either has moved. Call prepare first, as channels
// without a state are left unfiltered. Preparing again keeps the states of existing channels;
// reset clears them.
void StateVariableFilter::prepare (const PrepareInfo& info)
{
    sampleRate = info.sampleRate;
    cutoff.prepare (info);
    resonance.prepare (info);
    const auto channels = (size_t) juce::jmax (0, info.numChannels);
    s1.resize (channels, 0.0);
    s2.resize (channels, 0.0);
}

void StateVariableFilter::reset() noexcept
{
    cutoff.reset();
    resonance.reset();
    std::fill (s1.begin(), s1.end(), 0.0);
    std::fill (s2.begin(), s2.end(), 0.0);
}

void StateVariableFilter::updateCoefficients (double cutoffHz, double resonanceAmount) noexcept
{
    // Keep tan (pi fc / fs) finite: the cutoff stays just below Nyquist.
    const double hz = juce::jlimit (0.0, maximumCutoffHz (sampleRate), cutoffHz);
    // The factors 2 fs and 0.5 / fs cancel, leaving tan (pi fc / fs). At a quarter of the sample
    // rate g is 1, and with no resonance twoR is 2 and h is 1 / 4.
    g = std::tan (hz * juce::MathConstants<double>::twoPi * (0.5 / sampleRate)) * (2.0 * sampleRate) * (0.5 / sampleRate);
    R = 1.0 - resonanceAmount;
    twoR = 2.0 * R;
    h = 1.0 / (twoR * g + 1.0 + g * g);
}

void StateVariableFilter::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    const int numSamples = juce::jmin (context.numSamples, buffer.getNumSamples());
    const int numChannels = juce::jmin (buffer.getNumChannels(), (int) s1.size());
    auto* const* data = buffer.getArrayOfWritePointers();

    for (int i = 0; i < numSamples; ++i)
    {
        const float fc = cutoff.getNextValue();
        const bool cutoffMoved = cutoff.hasMoved();
        const float res = resonance.getNextValue();

        // Both smoothers have already advanced here, so the short-circuit cannot hold the
        // resonance back.
        if (cutoffMoved || resonance.hasMoved())
            updateCoefficients (fc, res);

        for (int c = 0; c < numChannels; ++c)
        {
            const double x = data[c][i];
            // Solves the feedback loop for the current sample instead of using the last output.
            // With g = 1, twoR = 2, empty states and x = 1, high, band and low are all 0.25, and
            // both states become 0.5.
            const double high = (x - twoR * s1[(size_t) c] - g * s1[(size_t) c] - s2[(size_t) c]) * h;
            const double band = g * high + s1[(size_t) c];
            const double low = g * band + s2[(size_t) c];

            double y = 0.0;

            switch (type)
            {
                case lowPass:  y = low; break;
                case highPass: y = high; break;
                case bandPass: y = band; break;
                case notch:    y = x - twoR * band; break;
                default:       y = 0.0; break;
            }

            data[c][i] = (float) y;
            s1[(size_t) c] = g * high + band;
            s2[(size_t) c] = g * band + low;
        }
    }

    // A state that has become huge or not a number restarts from 0 here, so it cannot spoil later
    // blocks.
    for (size_t c = 0; c < s1.size(); ++c)
    {
        s1[c] = snapToZero (s1[c]);
        s2[c] = snapToZero (s2[c]);
    }
}

} // namespace ombrixal
