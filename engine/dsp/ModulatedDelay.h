// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/dsp/LinearSmoother.h"

namespace ombrixal
{

/** A delay line whose read position is swept by a control signal, with feedback and a dry/wet mix.
    The owner writes the block's control signal (-1..1) into getModulationBuffer before process;
    channel 1 may sweep in the opposite direction.
*/
class ModulatedDelay
{
public:
    explicit ModulatedDelay (float maximumSeconds) : maxSeconds (maximumSeconds) {}

    /** [preparing thread] Sizes the delay memory and the modulation buffer; may allocate. */
    void prepare (const PrepareInfo& info);

    /** [audio thread] Clears the memory and the smoothers; the modulation buffer stays. */
    void reset() noexcept;

    /** [audio thread] One channel of the prepared block size. */
    juce::AudioBuffer<float>& getModulationBuffer() noexcept { return modulationBuffer; }

    /** [audio thread] */
    void setDelayTime (float seconds) noexcept { delayTime.setTarget (seconds, false); }
    void setDepth (float seconds) noexcept { depth.setTarget (seconds, false); }
    void setFeedback (float amount) noexcept { feedback.setTarget (amount, false); }
    void setMix (float amount) noexcept { mix.setTarget (amount, false); }
    void setInvertRight (bool shouldInvert) noexcept { invertRight = shouldInvert; }

    /** [any thread, before prepare] Ramp time of the delay-time and depth smoothers. */
    void setModulationRampSeconds (float seconds) noexcept
    {
        delayTime.setRampSeconds (seconds);
        depth.setRampSeconds (seconds);
    }

    /** [audio thread] Processes at most the prepared block size of samples in place. */
    void process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept;

    int getBufferSize() const noexcept { return bufferSize; }
    int getMaximumBlockSize() const noexcept { return modulationBuffer.getNumSamples(); }

private:
    double sampleRate = 44100.0;
    float maxSeconds = 1.0f;
    int bufferSize = 0;
    int writeIndex = 0;
    juce::AudioBuffer<float> modulationBuffer;
    juce::AudioBuffer<float> delayBuffer;
    LinearSmoother delayTime { 44100.0, 0.025f };
    LinearSmoother feedback { 44100.0, 0.015f };
    LinearSmoother depth { 44100.0, 0.025f };
    LinearSmoother mix { 44100.0, 0.015f };
    bool invertRight = true;
};

} // namespace ombrixal
