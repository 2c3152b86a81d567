// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dsp/ModulatedDelay.h"
#include "engine/dsp/ModulationSource.h"

namespace ombrixal
{

/** Wow and flutter: a short delay swept between D/2 and 3D/2 by a random glide or a pair of sines;
    only the delayed signal reaches the output.
    Parameters: 0 depth (ms), 1 rate 1 (Hz), 2 rate 2 (Hz), 3 random (non-zero selects the random
    glide), 4 the source's mix, 5 the source's glide.
*/
class MovementEngine
{
public:
    enum Parameter { depthMs = 0, rate1Hz = 1, rate2Hz = 2, random = 3, mix = 4, glide = 5 };

    MovementEngine();

    /** [audio thread] Unknown indices are ignored. */
    void setParameter (int index, float value) noexcept;

    /** [preparing thread] May allocate. */
    void prepare (const PrepareInfo& info);

    /** [audio thread] */
    void reset() noexcept;

    /** [audio thread] Processes the context's samples in place, in pieces of the prepared block size. */
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;

    float getDepthMs() const noexcept { return depth; }
    float getRate1() const noexcept { return rate1; }
    float getRate2() const noexcept { return rate2; }
    float getMix() const noexcept { return mixAmount; }
    int getRandom() const noexcept { return randomShape; }
    float getGlide() const noexcept { return glideAmount; }

private:
    void processChunk (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;

    double sampleRate = 44100.0;
    float depth = 0.0f;
    float rate1 = 0.6f;
    float rate2 = 11.0f;
    float mixAmount = 0.5f;
    int randomShape = 0;
    float glideAmount = 0.0f;
    ModulationSource modulationSource;
    ModulatedDelay delay { 1.0f };
};

} // namespace ombrixal
