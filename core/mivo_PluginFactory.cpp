// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mivo_PluginFactory.h"

#include "engine/effects/mivo_EQModule.h"
#include "engine/effects/mivo_EffectsModule.h"
#include "engine/effects/mivo_HighPassFilterModule.h"
#include "engine/effects/mivo_MovementModule.h"
#include "engine/effects/mivo_PeakMeterModule.h"
#include "engine/effects/mivo_ResamplerModule.h"
#include "engine/effects/mivo_ReverbModule.h"
#include "engine/synth/SynthModule.h"

namespace mivo
{

// Supplies the product's identity and builds its chain of modules. getPluginInfo joins fixed texts
// with the version given to the constructor, while createModules makes a new, independent set of
// modules on each call and hands their ownership to the caller.
ombrixal::PluginInfo mivo_PluginFactory::getPluginInfo()
{
    return ombrixal::PluginInfo ("Ombrixal Mivo", version, "E Piano - Virgo");
}

std::vector<std::unique_ptr<ombrixal::IModule>> mivo_PluginFactory::createModules()
{
    // Chain order: Synth, HPF, Effects1, Effects2, Movement, Resampler, Reverb, EQ, PeakMeter.
    std::vector<std::unique_ptr<ombrixal::IModule>> modules;
    modules.push_back (std::make_unique<ombrixal::SynthModule> ("Synth", "Synth"));
    modules.push_back (std::make_unique<mivo_HighPassFilterModule> ("HPF", "HPF"));
    // Two instances of one class, told apart by their ids: the id is the prefix of a module's
    // parameter identifiers, so equal ids would make the two sets of parameters collide.
    modules.push_back (std::make_unique<mivo_EffectsModule> ("Effects1", "Effects A"));
    modules.push_back (std::make_unique<mivo_EffectsModule> ("Effects2", "Effects B"));
    modules.push_back (std::make_unique<mivo_MovementModule> ("Movement", "Movement"));
    modules.push_back (std::make_unique<mivo_ResamplerModule> ("Resampler", "Resampler"));
    modules.push_back (std::make_unique<mivo_ReverbModule> ("Reverb", "Reverb"));
    modules.push_back (std::make_unique<mivo_EQModule> ("EQ", "EQ"));
    modules.push_back (std::make_unique<mivo_PeakMeterModule> ("PeakMeter", "PeakMeter"));
    return modules;
}

} // namespace mivo
