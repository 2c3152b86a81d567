// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dsp/LinearSmoother.h"

#include <vector>

namespace ombrixal
{

/** A zero-delay-feedback state-variable filter with smoothed cutoff and resonance.
    Types: 0 low-pass, 1 high-pass, 2 band-pass, 3 notch; any other type outputs silence.
*/
class StateVariableFilter
{
public:
    enum Type { lowPass = 0, highPass = 1, bandPass = 2, notch = 3 };

    /** [preparing thread] Sizes the per-channel states; may allocate. */
    void prepare (const PrepareInfo& info);

    /** [audio thread] Clears the states and forgets the smoothed settings. */
    void reset() noexcept;

    /** [audio thread] */
    void setType (int newType) noexcept { type = newType; }
    void setCutoff (float hz) noexcept { cutoff.setTarget (hz, false); }
    void setResonance (float amount) noexcept { resonance.setTarget (amount, false); }

    /** [audio thread] Filters the context's samples of every prepared channel in place. */
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;

    int getType() const noexcept { return type; }
    double getDamping() const noexcept { return twoR; }

private:
    void updateCoefficients (double cutoffHz, double resonanceAmount) noexcept;

    double sampleRate = 44100.0;
    int type = lowPass;
    LinearSmoother cutoff { 44100.0, 0.015f };
    LinearSmoother resonance { 44100.0, 0.015f };
    double g = 0.0;
    double R = 0.0;
    double twoR = 0.0;
    double h = 0.0;
    std::vector<double> s1, s2;
};

} // namespace ombrixal
