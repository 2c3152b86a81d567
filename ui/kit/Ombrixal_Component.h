// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/KitStyle.h"

namespace ombrixal
{

/** A component that fills itself with its kitBackgroundColourId colour (white unless set). */
class Ombrixal_Component : public juce::Component
{
public:
    Ombrixal_Component();
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_Component)
};

} // namespace ombrixal
