// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/KitStyle.h"

#include <memory>

namespace ombrixal
{

/** Draws a combo box from three drawables (normal, clicked, over), or outlined like the default look. */
class Ombrixal_ComboBoxLAF : public juce::LookAndFeel_V4
{
public:
    Ombrixal_ComboBoxLAF();
    ~Ombrixal_ComboBoxLAF() override;

    /** [message thread] Wraps the images as drawables; drawable mode on. */
    void setImages (const juce::Image& normal, const juce::Image& clicked, const juce::Image& over);
    /** [message thread] Builds the drawables from SVG documents; drawable mode on. */
    void setDrawables (const juce::XmlElement& normal, const juce::XmlElement& clicked, const juce::XmlElement& over);

    bool isUsingDrawables() const { return useDrawables; }

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    bool useDrawables = false;
    std::unique_ptr<juce::Drawable> normalDrawable, clickedDrawable, overDrawable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_ComboBoxLAF)
};

} // namespace ombrixal
