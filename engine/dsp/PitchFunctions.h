// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

namespace ombrixal
{

/** 2^(semitones / 12), in double precision. */
inline float semitonesToRatio (float semitones) noexcept
{
    return (float) std::pow (2.0, (double) semitones / 12.0);
}

/** 2^(((note - reference) amount) / 12): the filter's key tracking. */
inline float keyTrackRatio (float referenceNote, float note, float amount) noexcept
{
    const float product = (note - referenceNote) * amount;
    return (float) std::pow (2.0, (double) product / 12.0);
}

/** x, or 0 when it is tiny, huge or not a number (filter states between blocks). */
inline double snapToZero (double x) noexcept
{
    const double magnitude = std::abs (x);
    return (magnitude > 1e-15 && magnitude < 1e15) ? x : 0.0;
}

inline float noteToFrequency (float note) noexcept
{
    return 440.0f * std::pow (2.0f, (note - 69.0f) / 12.0f);
}

/** Highest cutoff a tan (pi fc / fs) design may take: just below Nyquist. */
inline double maximumCutoffHz (double sampleRate) noexcept
{
    return 0.49 * sampleRate;
}

} // namespace ombrixal
