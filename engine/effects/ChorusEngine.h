// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dsp/ModulatedDelay.h"
#include "engine/dsp/ModulationSource.h"

namespace ombrixal
{

/** A triangle-swept delay mixed with the dry signal, both raised by 1 dB.
    Parameters: 0 base delay (ms), 1 rate (Hz), 2 depth (ms), 3 stereo flag (non-zero inverts
    the right channel's sweep), 4 mix (wet share 0..1).
*/
class ChorusEngine
{
public:
    enum Parameter { baseDelayMs = 0, rateHz = 1, depthMs = 2, stereo = 3, mix = 4, numParameters = 5 };

    /** [audio thread] Unknown indices are ignored. */
    void setParameter (int index, float value) noexcept;

    /** [preparing thread] May allocate. */
    void prepare (const PrepareInfo& info);

    /** [audio thread] */
    void reset() noexcept;

    /** [audio thread] Processes the context's samples in place, in pieces of the prepared block size. */
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;

    float getParameter (int index) const noexcept;

private:
    void processChunk (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;

    float parameters[numParameters] { 0.05f, 0.5f, 0.0f, 1.0f, 0.5f };
    ModulationSource modulationSource;
    ModulatedDelay delay { 1.0f };
};

} // namespace ombrixal
