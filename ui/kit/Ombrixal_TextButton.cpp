// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_TextButton.h"

namespace ombrixal
{

// Sets the kit's colours on a text button and hands painting to its own buttonLAF once images or
// drawables are set.
Ombrixal_TextButton::Ombrixal_TextButton() : juce::TextButton ("Ombrixal_TextButton")
{
    setColour (juce::TextButton::buttonColourId, kitTransparent());
    setColour (juce::TextButton::buttonOnColourId, kitTextColour());
    setColour (juce::TextButton::textColourOffId, kitTextColour());
    setColour (juce::TextButton::textColourOnId, kitTextColour());
}

Ombrixal_TextButton::~Ombrixal_TextButton()
{
    // buttonLAF is a member and dies before the Component base, which must not still point to it.
    setLookAndFeel (nullptr);
}

void Ombrixal_TextButton::setImages (juce::Image normal, juce::Image down, juce::Image over, bool resize)
{
    buttonLAF.setImages (normal, down, over);
    setLookAndFeel (&buttonLAF);

    if (resize)
        setSize (normal.getWidth(), normal.getHeight());

    // Setting the same look-and-feel again triggers no repaint, so new images need this call.
    repaint();
}

void Ombrixal_TextButton::setDrawables (const juce::XmlElement& normal, const juce::XmlElement& down,
                                        const juce::XmlElement& over)
{
    buttonLAF.setDrawables (normal, down, over);
    setLookAndFeel (&buttonLAF);
    repaint();
}

} // namespace ombrixal
