// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/UISizes.h"

#include <algorithm>

namespace ombrixal
{

// Turns the size table into choice texts and maps a percentage back to an index in that same
// order.
juce::StringArray makeUISizeChoices()
{
    juce::StringArray choices;

    for (auto size : uiSizes)
        choices.add (juce::String (size) + "%");

    return choices;
}

int getUISizeIndex (int percent)
{
    // Needs the table ascending: 110 gives index 6 (120 %), while 250 runs past the end and gives
    // 5.
    const auto found = std::lower_bound (uiSizes.begin(), uiSizes.end(), percent);
    return found == uiSizes.end() ? defaultUISizeIndex : (int) std::distance (uiSizes.begin(), found);
}

} // namespace ombrixal
