// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/KitStyle.h"

namespace ombrixal
{

/** A label styled for the kit: centred, kit text colour, 13-pixel kit font. [message thread] */
class Ombrixal_Label : public juce::Label
{
public:
    Ombrixal_Label();
    explicit Ombrixal_Label (juce::String labelName);

    /** Applies the kit styling; also used on labels built elsewhere. */
    static void setUp (juce::Label& label);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_Label)
};

} // namespace ombrixal
