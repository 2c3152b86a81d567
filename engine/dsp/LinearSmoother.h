// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ProcessContext.h"

namespace ombrixal
{

/** A value that ramps linearly to each new target over a fixed time.
    The first target after prepare or reset is taken at once. Audio thread only, after prepare.
*/
class LinearSmoother
{
public:
    LinearSmoother() = default;
    LinearSmoother (double sampleRateHz, float rampLengthSeconds)
        : sampleRate (sampleRateHz), rampSeconds (rampLengthSeconds) {}

    void prepare (const PrepareInfo& info) noexcept
    {
        sampleRate = info.sampleRate;
        reset();
    }

    /** Forgets the value: the next target is taken without a ramp. */
    void reset() noexcept
    {
        initialised = false;
        stepsLeft = 0;
        current = step = target = 0.0f;
    }

    void setSampleRate (double sampleRateHz) noexcept { sampleRate = sampleRateHz; }
    void setRampSeconds (float seconds) noexcept { rampSeconds = seconds; }

    void setTarget (float value, bool force = false) noexcept
    {
        if (force || ! initialised)
        {
            current = target = value;
            initialised = true;
            jumped = true;
            stepsLeft = 0;
            return;
        }

        if (value == target)
            return;

        target = value;
        stepsLeft = (int) ((double) rampSeconds * sampleRate);
        step = (value - current) / (float) stepsLeft;   // ±inf at 0 steps, never used then
    }

    /** Advances one sample and returns the new value. */
    float getNextValue() noexcept
    {
        lastStepMoved = advance();
        return current;
    }

    /** True when the last getNextValue changed the value (a ramp step or a jump). */
    bool hasMoved() const noexcept { return lastStepMoved; }

    void fillBlock (float* destination, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            destination[i] = getNextValue();
    }

    bool isInitialised() const noexcept { return initialised; }
    bool isSmoothing() const noexcept { return stepsLeft > 0; }
    float getCurrentValue() const noexcept { return current; }
    float getTargetValue() const noexcept { return target; }
    int getStepsLeft() const noexcept { return stepsLeft; }
    float getRampSeconds() const noexcept { return rampSeconds; }

private:
    bool advance() noexcept
    {
        if (stepsLeft > 0)
        {
            current += step;
            --stepsLeft;
            return true;
        }

        current = target;
        const bool moved = jumped;
        jumped = false;
        return moved;
    }

    double sampleRate = 44100.0;
    float rampSeconds = 0.015f;
    bool initialised = false;
    bool jumped = false;
    int stepsLeft = 0;
    float current = 0.0f;
    float step = 0.0f;
    float target = 0.0f;
    bool lastStepMoved = false;
};

} // namespace ombrixal
