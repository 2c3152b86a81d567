// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/KitStyle.h"

#include <memory>

namespace ombrixal
{

/** Draws a toggle button as its off or on drawable, with no tick and no text. */
class Ombrixal_ToggleButtonLAF : public juce::LookAndFeel_V4
{
public:
    Ombrixal_ToggleButtonLAF();
    ~Ombrixal_ToggleButtonLAF() override;

    /** [message thread] Wraps the images as drawables; drawable mode on. */
    void setImages (const juce::Image& off, const juce::Image& on);
    /** [message thread] Builds the drawables from SVG documents; drawable mode on. */
    void setDrawables (const juce::XmlElement& off, const juce::XmlElement& on);

    bool isUsingDrawables() const { return useDrawables; }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isHighlighted, bool isDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isHighlighted, bool isDown) override;

private:
    bool useDrawables = false;
    std::unique_ptr<juce::Drawable> offDrawable, onDrawable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_ToggleButtonLAF)
};

} // namespace ombrixal
