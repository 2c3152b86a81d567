// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/Mivo_ComboBoxLAF.h"

#include "ui/editor/MivoFonts.h"
#include "ui/editor/Mivo_TextButtonLAF.h"
#include "ui/kit/KitDrawing.h"

namespace mivo
{

// Paints a combo box either as one of three drawables or as plain text with an optional arrow, and
// gives its popup menus dark colours. setDrawables and setImages fill the drawable slots and raise
// useDrawables, which nothing here lowers again. drawComboBox and positionComboBoxText both branch
// on that flag, so the picture appears and the label's text disappears together. In plain mode the
// look comes from the public font, arrow and justification fields, which are read at the time of
// drawing or layout.
void setPopupMenuColours (juce::LookAndFeel& laf)
{
    laf.setColour (juce::PopupMenu::backgroundColourId, ombrixal::kitDarkMenuColour());
    laf.setColour (juce::PopupMenu::textColourId, ombrixal::kitDarkMenuTextColour());
    laf.setColour (juce::PopupMenu::headerTextColourId, ombrixal::kitDarkMenuTextColour());
    laf.setColour (juce::PopupMenu::highlightedBackgroundColourId, ombrixal::kitDarkMenuHighlightColour());
    laf.setColour (juce::PopupMenu::highlightedTextColourId, ombrixal::kitDarkMenuTextColour());
}

Mivo_ComboBoxLAF::Mivo_ComboBoxLAF()
{
    // The V4 base constructor has already filled the colour table from its own scheme, so these
    // entries must come after it. A later setColourScheme call would overwrite them.
    setPopupMenuColours (*this);
}

Mivo_ComboBoxLAF::~Mivo_ComboBoxLAF()
{
    normalDrawable.reset();
    clickedDrawable.reset();
    overDrawable.reset();
}

void Mivo_ComboBoxLAF::setDrawables (const juce::XmlElement& normal, const juce::XmlElement& clicked,
                                     const juce::XmlElement& over)
{
    useDrawables = true;
    normalDrawable = ombrixal::kitdrawing::drawableFromSvg (normal);
    clickedDrawable = ombrixal::kitdrawing::drawableFromSvg (clicked);
    overDrawable = ombrixal::kitdrawing::drawableFromSvg (over);
}

void Mivo_ComboBoxLAF::setImages (const juce::Image& normal, const juce::Image& clicked, const juce::Image& over)
{
    useDrawables = true;
    normalDrawable = ombrixal::kitdrawing::drawableFromImage (normal);
    clickedDrawable = ombrixal::kitdrawing::drawableFromImage (clicked);
    overDrawable = ombrixal::kitdrawing::drawableFromImage (over);
    // Replaces any font the owner assigned earlier; setDrawables leaves comboFont alone.
    comboFont = getHeaderFont();
}

void Mivo_ComboBoxLAF::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int, int,
                                     juce::ComboBox& box)
{
    if (useDrawables)
    {
        recolourDrawables (box, { normalDrawable.get(), clickedDrawable.get(), overDrawable.get() });

        // Pressed wins over hover. The false argument leaves child components out, so the pointer
        // has to be on the box itself.
        const auto* drawable = isButtonDown ? clickedDrawable.get()
                             : box.isMouseOver (false) ? overDrawable.get()
                                                       : normalDrawable.get();
        // An empty slot draws nothing, and the return below still skips the arrow. fillDestination
        // keeps proportions: a 100 x 50 drawable in a 100 x 100 box is scaled to 200 x 100.
        if (drawable != nullptr)
            ombrixal::kitdrawing::drawDrawableWithin (g, *drawable, juce::Rectangle<float> ((float) width, (float) height),
                                                     juce::RectanglePlacement::fillDestination);
        return;
    }

    if (! showArrow)
        return;

    // The inner cast drops the fraction so the arrow's top edge sits on a whole pixel. For a box
    // 100 x 25, a is 9 (from 9.5) and the triangle is (90, 9), (95, 15), (100, 9), pointing down.
    const auto a = (float) (int) ((float) (height - 6) * 0.5f);
    const auto w = (float) width;

    juce::Path arrow;
    arrow.addTriangle (w - 10.0f, a, w - 5.0f, a + 6.0f, w, a);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.fillPath (arrow);
}

juce::Font Mivo_ComboBoxLAF::getComboBoxFont (juce::ComboBox&)
{
    return comboFont;
}

void Mivo_ComboBoxLAF::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    if (useDrawables)
    {
        // The drawable carries its own picture: hide the text, keep the label's bounds.
        label.setColour (juce::Label::textColourId, ombrixal::kitTransparent());
        return;
    }

    // In a box 100 wide the label spans x = 10 to 95.
    label.setBounds (10, 0, box.getWidth() - 15, box.getHeight());
    label.setJustificationType (textJustification);
    label.setColour (juce::Label::textColourId, box.findColour (juce::ComboBox::textColourId));
    label.setFont (getComboBoxFont (box));
}

} // namespace mivo
