// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

namespace mivo
{

/** Maps x in [0, 1] onto [min, max] along an exponential curve of curvature c (c < 0 lifts
    low values): min + k - (e^c)^x * k with k = (max - min) / (1 - e^c). The factor k is
    computed in double precision from the single-precision e^c; the rest is single precision,
    so the meter widths come out exactly as drawn. Any thread. */
inline float exponentialCurve (float x, float min, float max, float c) noexcept
{
    const auto ec = std::exp (c);
    const auto k = (float) ((double) (max - min) / (1.0 - (double) ec));
    return min + k - std::pow (ec, x) * k;
}

} // namespace mivo
