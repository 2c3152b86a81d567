// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/Ombrixal_TextButtonLAF.h"

namespace ombrixal
{

/** A kit-coloured text button that can draw itself from images or drawables. [message thread] */
class Ombrixal_TextButton : public juce::TextButton
{
public:
    Ombrixal_TextButton();
    ~Ombrixal_TextButton() override;

    void setImages (juce::Image normal, juce::Image down, juce::Image over, bool resize);
    void setDrawables (const juce::XmlElement& normal, const juce::XmlElement& down, const juce::XmlElement& over);

    Ombrixal_TextButtonLAF& getTextButtonLAF() { return buttonLAF; }

private:
    Ombrixal_TextButtonLAF buttonLAF;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_TextButton)
};

} // namespace ombrixal
