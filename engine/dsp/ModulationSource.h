// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dsp/StateVariableFilter.h"

namespace ombrixal
{

/** A low-frequency control generator writing one value in -1..1 per sample into every channel:
    0 a crossfade of two sines, 1 a smoothed random glide, 2 a crossfade of two triangles.
*/
class ModulationSource
{
public:
    enum Shape { sinePair = 0, randomGlide = 1, trianglePair = 2 };

    /** [preparing thread] Keeps phases and random state; may allocate. */
    void prepare (const PrepareInfo& info);

    /** [audio thread] Clears phases, countdowns, the glide and the filter; keeps shape and glide. */
    void reset() noexcept;

    /** [audio thread] */
    void setShape (int newShape) noexcept { shape = newShape; }
    void setRate1 (float hz) noexcept { rate1.setTarget (hz, false); }
    void setRate2 (float hz) noexcept { rate2.setTarget (hz, false); }
    void setMix (float amount) noexcept { mix.setTarget (amount, false); }
    void setGlide (float amount) noexcept { glide = amount; }

    /** [audio thread] Overwrites the context's samples of every channel with the control signal. */
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;

    int getShape() const noexcept { return shape; }

private:
    float nextRandomValue() noexcept;
    void filterRandomGlide (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;
    static int segmentLength (double samples) noexcept;

    double sampleRate = 44100.0;
    int shape = sinePair;
    LinearSmoother rate1 { 44100.0, 0.015f };
    LinearSmoother rate2 { 44100.0, 0.015f };
    LinearSmoother mix { 44100.0, 0.015f };
    float glide = 0.0f;
    double phase1 = 0.0, phase2 = 0.0;
    float spread = 0.0f;
    float randomTarget = 0.0f;
    int spreadCountdown = 0;
    int targetCountdown = 0;
    StateVariableFilter filter;
    double randomValue = 0.0;
    double curvature = 0.0;
    double decay = 0.0;
    double asymptote = 0.0;
    double k = 0.0;
};

} // namespace ombrixal
