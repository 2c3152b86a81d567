// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dsp/ModulationSource.h"

namespace ombrixal
{

/** A sine amplitude modulation; in stereo the right channel pulses in opposite phase.
    Parameters: 0 rate (Hz), 1 depth (0..1, smoothed), 2 stereo (non-zero is on).
*/
class TremoloEngine
{
public:
    enum Parameter { rateHz = 0, depth = 1, stereo = 2 };

    /** [audio thread] Unknown indices are ignored. */
    void setParameter (int index, float value) noexcept;

    /** [preparing thread] May allocate. */
    void prepare (const PrepareInfo& info);

    /** [audio thread] The next depth is taken at once. */
    void reset() noexcept;

    /** [audio thread] Processes the context's samples in place, in pieces of the prepared block size. */
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;

private:
    void processChunk (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;

    float rate = 0.5f;
    bool stereoOn = false;
    LinearSmoother depthSmoother { 44100.0, 0.015f };
    juce::AudioBuffer<float> modulationBuffer;
    ModulationSource modulationSource;
};

} // namespace ombrixal
