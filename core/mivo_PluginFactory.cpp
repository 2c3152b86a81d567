// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mivo_PluginFactory.h"

#include "engine/effects/mivo_ResamplerModule.h"  // position 6
#include "engine/effects/mivo_ReverbModule.h"     // position 7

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
    // 6: Resampler
    modules.push_back (std::make_unique<mivo_ResamplerModule> ("Resampler", "Resampler"));
    // 7: Reverb
    modules.push_back (std::make_unique<mivo_ReverbModule> ("Reverb", "Reverb"));
    return modules;
}

} // namespace mivo
