// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dsp/LinearSmoother.h"

#include <vector>

namespace ombrixal
{

/** One equaliser band: a zero-delay-feedback state-variable filter whose low-pass, band-pass or
    high-pass output, scaled by (gain - 1), is added to the input: a low shelf, a peak or a high shelf.
    Parameters: 0 type (0 low shelf, 1 peak, 2 high shelf), 1 frequency (whole Hz), 2 resonance, 3 gain (dB).
*/
class EQBand
{
public:
    enum Parameter { type = 0, frequency = 1, resonance = 2, gainDb = 3 };
    enum Type { lowShelf = 0, peak = 1, highShelf = 2 };

    /** [audio thread] Unknown indices are ignored. */
    void setParameter (int index, float value) noexcept;

    /** [preparing thread] Sizes the per-channel states; the resonance keeps its value. May allocate. */
    void prepare (const PrepareInfo& info);

    /** [audio thread] Clears the states; the next frequency and gain are taken at once. */
    void reset() noexcept;

    /** [audio thread] Filters the context's samples of every prepared channel in place. */
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;

    int getType() const noexcept { return bandType; }
    const LinearSmoother& getFrequencySmoother() const noexcept { return frequencySmoother; }
    const LinearSmoother& getGainSmoother() const noexcept { return gainSmoother; }

private:
    double sampleRate = 44100.0;
    int bandType = peak;
    LinearSmoother frequencySmoother { 44100.0, 0.015f };
    LinearSmoother resonanceSmoother { 44100.0, 0.015f };
    LinearSmoother gainSmoother { 44100.0, 0.015f };
    double g = 0.0;
    double damping = 0.0;
    double twoDamping = 0.0;
    double amount = 0.0;
    double h = 0.0;
    std::vector<double> state1, state2;
};

} // namespace ombrixal
