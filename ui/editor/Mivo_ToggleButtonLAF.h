// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace mivo
{

/** Draws a toggle button as its off or on drawable at its own size, with no tick and no text.
    Message thread only. */
class Mivo_ToggleButtonLAF : public juce::LookAndFeel_V4
{
public:
    Mivo_ToggleButtonLAF();
    ~Mivo_ToggleButtonLAF() override;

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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mivo_ToggleButtonLAF)
};

} // namespace mivo
