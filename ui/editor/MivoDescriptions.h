// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_core/juce_core.h>

namespace mivo
{
// Tooltip texts of the knobs, shown as they stand.
inline const juce::String descriptionEffectAmount { "Sets the effect amount" };
inline const juce::String descriptionCutoff { "Sets the cutoff a the low pass filter" };
inline const juce::String descriptionWowFlutter { "Sets the amount of the (wow/flutter) effect" };
inline const juce::String descriptionResample { "Resamples the signal to the selected sample rate" };
inline const juce::String descriptionWetDry { "Sets the Wet/Dry mix of the reverb output" };
} // namespace mivo
