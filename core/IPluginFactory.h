// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PluginInfo.h"
#include "engine/Module.h"

namespace ombrixal
{

/** What makes the kit's core this product: options, information and the module chain. */
class IPluginFactory
{
public:
    virtual ~IPluginFactory() = default;

    virtual PluginOptions getOptions() = 0;
    virtual PluginInfo getPluginInfo() = 0;

    /** The chain in processing order; the caller owns the modules. */
    virtual std::vector<std::unique_ptr<IModule>> createModules() = 0;
};

} // namespace ombrixal
