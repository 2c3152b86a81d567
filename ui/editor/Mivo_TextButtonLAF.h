// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace mivo
{

/** Draws icon buttons: images stretched, or drawables recoloured and scaled to cover the button;
    text in the header font. Message thread only. */
class Mivo_TextButtonLAF : public juce::LookAndFeel_V4
{
public:
    Mivo_TextButtonLAF();
    ~Mivo_TextButtonLAF() override;

    /** [message thread] Image mode on; drawable mode stays as it was. */
    void setImages (const juce::Image& normal, const juce::Image& down, const juce::Image& over);
    /** [message thread] Drawable mode on, image mode off. */
    void setDrawables (const juce::XmlElement& normal, const juce::XmlElement& down, const juce::XmlElement& over);

    bool isUsingImages() const    { return useImages; }
    bool isUsingDrawables() const { return useDrawables; }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isHighlighted, bool isDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;

private:
    bool useImages = false;
    juce::Image normalImage, downImage, overImage;
    bool useDrawables = false;
    std::unique_ptr<juce::Drawable> normalDrawable, downDrawable, overDrawable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mivo_TextButtonLAF)
};

/** Replaces colour 0 of the component's own colour table by its colour 1 in every drawable,
    when the component specifies both; the change stays in the drawables. */
void recolourDrawables (const juce::Component& component, std::initializer_list<juce::Drawable*> drawables);

} // namespace mivo
