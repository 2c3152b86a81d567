// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace mivo
{

/** [message thread] Puts the dark popup-menu colours into the look-and-feel's colour table. */
void setPopupMenuColours (juce::LookAndFeel& laf);

/** A combo box with dark popup menus, an owner-set font and justification, an optional small
    arrow and optional drawables scaled to cover the box; never an outline. Message thread only. */
class Mivo_ComboBoxLAF : public juce::LookAndFeel_V4
{
public:
    Mivo_ComboBoxLAF();
    ~Mivo_ComboBoxLAF() override;

    /** [message thread] Drawable mode on. */
    void setDrawables (const juce::XmlElement& normal, const juce::XmlElement& clicked, const juce::XmlElement& over);
    /** [message thread] Wraps the images as drawables; drawable mode on; the font becomes the header font. */
    void setImages (const juce::Image& normal, const juce::Image& clicked, const juce::Image& over);

    bool isUsingDrawables() const { return useDrawables; }

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    bool useDrawables = false;
    std::unique_ptr<juce::Drawable> normalDrawable, clickedDrawable, overDrawable;

public:
    // Set directly by the owner after construction.
    juce::Font comboFont;
    bool showArrow = false;
    juce::Justification textJustification { juce::Justification::centredLeft };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mivo_ComboBoxLAF)
};

} // namespace mivo
