// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mivo_PluginFactory.h"

#include "engine/effects/mivo_HighPassFilterModule.h"
#include "engine/synth/SynthModule.h"

namespace mivo
{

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
    return modules;
}

} // namespace mivo
