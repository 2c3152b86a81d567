// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_ComboBoxLAF.h"

#include "ui/kit/KitDrawing.h"

namespace ombrixal
{

// Draws a combo box in one of two modes: outlined through the shared kitdrawing functions, or as
// one of three pictures. Either setter replaces all three pictures and turns picture mode on, and
// nothing in this class turns it off again. From then on drawComboBox picks a picture by mouse
// state while positionComboBoxText hides the label's text, so both methods depend on the same
// flag.
Ombrixal_ComboBoxLAF::Ombrixal_ComboBoxLAF() = default;

Ombrixal_ComboBoxLAF::~Ombrixal_ComboBoxLAF()
{
    normalDrawable.reset();
    clickedDrawable.reset();
    overDrawable.reset();
}

void Ombrixal_ComboBoxLAF::setImages (const juce::Image& normal, const juce::Image& clicked, const juce::Image& over)
{
    useDrawables = true;
    normalDrawable = kitdrawing::drawableFromImage (normal);
    clickedDrawable = kitdrawing::drawableFromImage (clicked);
    overDrawable = kitdrawing::drawableFromImage (over);
}

void Ombrixal_ComboBoxLAF::setDrawables (const juce::XmlElement& normal, const juce::XmlElement& clicked,
                                         const juce::XmlElement& over)
{
    useDrawables = true;
    normalDrawable = kitdrawing::drawableFromSvg (normal);
    clickedDrawable = kitdrawing::drawableFromSvg (clicked);
    overDrawable = kitdrawing::drawableFromSvg (over);
}

void Ombrixal_ComboBoxLAF::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int, int,
                                         juce::ComboBox& box)
{
    if (! useDrawables)
    {
        kitdrawing::drawOutlinedComboBox (g, width, height, box);
        return;
    }

    // Pressed wins over hover, so a box held down under the mouse shows the clicked picture. A
    // state whose drawable is null paints nothing and does not fall back to the normal one. Width
    // and height are not used in this mode.
    const auto* drawable = isButtonDown ? clickedDrawable.get()
                         : box.isMouseOver (false) ? overDrawable.get()
                                                   : normalDrawable.get();
    if (drawable != nullptr)
        kitdrawing::drawDrawableAt (g, *drawable, 0.0f, 0.0f);
}

juce::Font Ombrixal_ComboBoxLAF::getComboBoxFont (juce::ComboBox&)
{
    return kitFont13();
}

void Ombrixal_ComboBoxLAF::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    if (useDrawables)
    {
        // The drawable carries its own picture: hide the text, keep the label's bounds.
        label.setColour (juce::Label::textColourId, kitTransparent());
        return;
    }

    kitdrawing::positionComboText (*this, box, label);
}

} // namespace ombrixal
