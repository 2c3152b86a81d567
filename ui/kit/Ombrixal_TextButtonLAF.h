// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/KitStyle.h"

#include <memory>

namespace ombrixal
{

/** Draws a text button from three images or three drawables (normal, down, over). */
class Ombrixal_TextButtonLAF : public juce::LookAndFeel_V4
{
public:
    Ombrixal_TextButtonLAF();
    ~Ombrixal_TextButtonLAF() override;

    /** [message thread] Image mode on; drawable mode stays as it was. */
    void setImages (const juce::Image& normal, const juce::Image& down, const juce::Image& over);
    /** [message thread] Drawable mode on, image mode off. */
    void setDrawables (const juce::XmlElement& normal, const juce::XmlElement& down, const juce::XmlElement& over);

    bool isUsingImages() const    { return useImages; }
    bool isUsingDrawables() const { return useDrawables; }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isHighlighted, bool isDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;

private:
    bool useImages = false;
    juce::Image normalImage, downImage, overImage;
    bool useDrawables = false;
    std::unique_ptr<juce::Drawable> normalDrawable, downDrawable, overDrawable;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_TextButtonLAF)
};

} // namespace ombrixal
