// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Module.h"
#include "engine/effects/MovementEngine.h"

namespace mivo
{

/** Tape-like wow and flutter: "Random" wanders, "Fixed" is a slow sine with a share of a fast one. */
class mivo_MovementModule : public ombrixal::ModuleBase
{
public:
    enum ParameterIndex { active = 0, mode = 1, depth = 2, rate = 3 };
    enum Mode { randomMode = 0, fixedMode = 1 };

    mivo_MovementModule (const juce::String& moduleID, const juce::String& displayName);

    /** [message thread] Active, Mode, Depth, Rate. */
    ombrixal::ParameterList createParameters() override;

    /** [preparing thread] */
    void reset() override;

    /** [preparing thread] May allocate. */
    void prepare (const ombrixal::PrepareInfo& info) override;

    /** [audio thread] */
    void process (juce::AudioBuffer<float>& buffer, ombrixal::ProcessContext& context) override;

    const ombrixal::MovementEngine& getEngine() const noexcept { return engine; }

private:
    ombrixal::MovementEngine engine;
};

} // namespace mivo
