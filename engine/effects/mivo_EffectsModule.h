// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Module.h"
#include "engine/effects/ChorusEngine.h"
#include "engine/effects/TremoloEngine.h"
#include "engine/effects/VibeEngine.h"

namespace mivo
{

/** One modulation-effect slot: runs the chorus, the vibe or the tremolo, as Mode selects,
    in place on the chain's wet buffer. Built twice ("Effects1", "Effects2").
*/
class mivo_EffectsModule : public ombrixal::ModuleBase
{
public:
    enum ParameterIndex { active = 0, mode = 1, amount = 2, rate = 3, stereo = 4 };
    enum Mode { chorusMode = 0, vibeMode = 1, tremoloMode = 2 };

    mivo_EffectsModule (const juce::String& moduleID, const juce::String& displayName);

    /** [message thread] Active, Mode, Amount, Rate, Stereo. */
    ombrixal::ParameterList createParameters() override;

    /** [preparing thread] Resets the chorus and the tremolo; the vibe keeps its state. */
    void reset() override;

    /** [preparing thread] May allocate. */
    void prepare (const ombrixal::PrepareInfo& info) override;

    /** [audio thread] */
    void process (juce::AudioBuffer<float>& buffer, ombrixal::ProcessContext& context) override;

private:
    ombrixal::ChorusEngine chorus;
    ombrixal::VibeEngine vibe;
    ombrixal::TremoloEngine tremolo;
};

} // namespace mivo
