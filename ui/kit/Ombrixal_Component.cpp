// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_Component.h"

namespace ombrixal
{

// Paints its whole area in one colour looked up at paint time, which the constructor seeds with
// white.
Ombrixal_Component::Ombrixal_Component()
{
    setColour (kitBackgroundColourId, kitWhite());
}

void Ombrixal_Component::paint (juce::Graphics& g)
{
    g.fillAll (findColour (kitBackgroundColourId));
}

} // namespace ombrixal
