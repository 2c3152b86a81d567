// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A deterministic electric-piano-like tone: a tine (two-operator FM whose index decays fast)
// over a few harmonic partials that decay faster the higher they are. Used by the sample
// generator for the default source and by the benchmarks for their large test source.

#include <algorithm>
#include <cmath>
#include <vector>

namespace mivo::samples
{

/** Renders one note into out (numFrames frames, mono), peak-normalised to targetPeak. */
inline void renderElectricPianoNote (float* out, int numFrames, double sampleRate, int midiNote,
                                     int layer, int numLayers, float targetPeak)
{
    constexpr double twoPi = 6.283185307179586;
    const double f = 440.0 * std::pow (2.0, (midiNote - 69) / 12.0);
    const double hardness = numLayers > 1 ? (double) layer / (double) (numLayers - 1) : 1.0;
    const double pitchScale = std::pow (f / 261.63, 0.35);   // higher notes die away sooner
    const double nyquist = 0.45 * sampleRate;

    const double fmIndex = 0.6 + 2.4 * hardness;
    const double fmDecay = 3.5 * pitchScale;
    const double bodyDecay = 0.55 * pitchScale;
    const double attackFrames = 0.002 * sampleRate;
    const double fadeFrames = 0.08 * sampleRate;

    struct Partial { double ratio, gain, decay; };
    const Partial partials[] = {
        { 1.0, 1.0, 1.0 }, { 2.0, 0.35 + 0.25 * hardness, 2.2 }, { 3.0, 0.12 + 0.15 * hardness, 3.5 },
        { 4.0, 0.05 + 0.08 * hardness, 5.0 }, { 7.0, 0.03 * hardness, 9.0 } };

    double peak = 0.0;

    for (int i = 0; i < numFrames; ++i)
    {
        const double t = i / sampleRate;
        double body = 0.0;

        for (const auto& p : partials)
            if (p.ratio * f < nyquist)
                body += p.gain * std::exp (-t * bodyDecay * p.decay) * std::sin (twoPi * p.ratio * f * t);

        const double index = fmIndex * std::exp (-t * fmDecay);
        const double tine = (f * 14.0 < nyquist ? 1.0 : 0.0)
                            * 0.25 * (0.3 + hardness) * std::exp (-t * fmDecay * 0.8)
                            * std::sin (twoPi * f * t + index * std::sin (twoPi * 14.0 * f * t));
        const double core = std::sin (twoPi * f * t + 0.8 * index * std::sin (twoPi * f * t)) * std::exp (-t * bodyDecay);

        double y = 0.5 * core + 0.5 * body + tine;
        y *= std::min (1.0, i / attackFrames);
        y *= std::min (1.0, (numFrames - 1 - i) / fadeFrames);

        out[i] = (float) y;
        peak = std::max (peak, std::abs (y));
    }

    if (peak > 0.0)
    {
        const float scale = (float) (targetPeak / peak);

        for (int i = 0; i < numFrames; ++i)
            out[i] *= scale;
    }
}

} // namespace mivo::samples
