// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_Label.h"

namespace ombrixal
{

// Gives labels the kit's look through one static function, which the constructor shares with
// callers that style a plain juce::Label.
Ombrixal_Label::Ombrixal_Label() : Ombrixal_Label ("Label") {}

Ombrixal_Label::Ombrixal_Label (juce::String labelName) : juce::Label (labelName, {})
{
    setUp (*this);
}

void Ombrixal_Label::setUp (juce::Label& label)
{
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, kitTextColour());
    label.setFont (kitFont13());
}

} // namespace ombrixal
