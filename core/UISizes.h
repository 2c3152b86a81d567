// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace ombrixal
{

/** The editor's sizes in percent, ascending; index 5 is 100 %. */
inline constexpr std::array<int, 11> uiSizes { 50, 60, 70, 80, 90, 100, 120, 140, 160, 180, 200 };
inline constexpr int defaultUISizeIndex = 5;

/** "50%", "60%", ... "200%". */
juce::StringArray makeUISizeChoices();

/** Index of the first size at or above the percentage; 5 when every size is below it. */
int getUISizeIndex (int percent);

} // namespace ombrixal
