// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_DefaultLAF.h"

#include "ui/kit/KitDrawing.h"

namespace ombrixal
{

// Sets the popup menu colours once at construction and hands the drawing of combo boxes and rotary
// sliders to shared kitdrawing functions. The combo box calls are the same ones
// Ombrixal_ComboBoxLAF makes when it has no drawables, so a change in those functions shows in
// both looks.
Ombrixal_DefaultLAF::Ombrixal_DefaultLAF()
{
    setColour (juce::PopupMenu::backgroundColourId, kitWhite());
    setColour (juce::PopupMenu::textColourId, kitTextColour());
    setColour (juce::PopupMenu::headerTextColourId, kitTextColour());
    setColour (juce::PopupMenu::highlightedBackgroundColourId, kitHighlightColour());
    setColour (juce::PopupMenu::highlightedTextColourId, kitTextColour());
}

Ombrixal_DefaultLAF::~Ombrixal_DefaultLAF() = default;

void Ombrixal_DefaultLAF::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                        juce::ComboBox& box)
{
    kitdrawing::drawOutlinedComboBox (g, width, height, box);
}

juce::Font Ombrixal_DefaultLAF::getComboBoxFont (juce::ComboBox&)
{
    return kitFont13();
}

void Ombrixal_DefaultLAF::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    kitdrawing::positionComboText (*this, box, label);
}

// The angles arrive in radians, clockwise from the top, as the slider's own rotary parameters set
// them; proportion is the position between them.
void Ombrixal_DefaultLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float proportion,
                                            float startAngle, float endAngle, juce::Slider& slider)
{
    kitdrawing::drawSlimRotaryArc (g, x, y, width, height, proportion, startAngle, endAngle, slider);
}

} // namespace ombrixal
