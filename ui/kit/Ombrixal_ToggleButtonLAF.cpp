// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_ToggleButtonLAF.h"

#include "ui/kit/KitDrawing.h"

namespace ombrixal
{

// Paints a toggle button as one of two drawables picked by its toggle state, or in the stock JUCE
// way while useDrawables is off. Images and SVG documents end up in the same two slots, so drawing
// needs a single path for both.
Ombrixal_ToggleButtonLAF::Ombrixal_ToggleButtonLAF() = default;

Ombrixal_ToggleButtonLAF::~Ombrixal_ToggleButtonLAF()
{
    offDrawable.reset();
    onDrawable.reset();
}

void Ombrixal_ToggleButtonLAF::setImages (const juce::Image& off, const juce::Image& on)
{
    // Images share the drawable flag and slots, so the latest call to either setter replaces what
    // the other stored.
    useDrawables = true;
    offDrawable = kitdrawing::drawableFromImage (off);
    onDrawable = kitdrawing::drawableFromImage (on);
}

void Ombrixal_ToggleButtonLAF::setDrawables (const juce::XmlElement& off, const juce::XmlElement& on)
{
    useDrawables = true;
    offDrawable = kitdrawing::drawableFromSvg (off);
    onDrawable = kitdrawing::drawableFromSvg (on);
}

void Ombrixal_ToggleButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                                     bool isHighlighted, bool isDown)
{
    if (useDrawables)
        return;

    juce::LookAndFeel_V4::drawButtonBackground (g, button, colour, isHighlighted, isDown);
}

void Ombrixal_ToggleButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isDown)
{
    if (! useDrawables)
    {
        juce::LookAndFeel_V4::drawToggleButton (g, button, isHighlighted, isDown);
        return;
    }

    // Hover and press do not change the picture. An empty slot draws nothing.
    if (const auto* drawable = (button.getToggleState() ? onDrawable : offDrawable).get())
        kitdrawing::drawDrawableAt (g, *drawable, 0.0f, 0.0f);
}

} // namespace ombrixal
