// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/Mivo_ToggleButtonLAF.h"

#include "ui/kit/KitDrawing.h"

namespace mivo
{

// Shows a toggle button as one of two drawables, chosen by its toggle state alone, so hover and
// press change nothing. Either setter fills both slots and turns drawable mode on for good; before
// that, the V4 drawing is used.
Mivo_ToggleButtonLAF::Mivo_ToggleButtonLAF() = default;

Mivo_ToggleButtonLAF::~Mivo_ToggleButtonLAF()
{
    offDrawable.reset();
    onDrawable.reset();
}

void Mivo_ToggleButtonLAF::setImages (const juce::Image& off, const juce::Image& on)
{
    useDrawables = true;
    offDrawable = ombrixal::kitdrawing::drawableFromImage (off);
    onDrawable = ombrixal::kitdrawing::drawableFromImage (on);
}

void Mivo_ToggleButtonLAF::setDrawables (const juce::XmlElement& off, const juce::XmlElement& on)
{
    useDrawables = true;
    offDrawable = ombrixal::kitdrawing::drawableFromSvg (off);
    onDrawable = ombrixal::kitdrawing::drawableFromSvg (on);
}

void Mivo_ToggleButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                                 bool isHighlighted, bool isDown)
{
    // A ToggleButton paints through drawToggleButton, so this serves other kinds of button that
    // wear this look.
    if (useDrawables)
        return;

    juce::LookAndFeel_V4::drawButtonBackground (g, button, colour, isHighlighted, isDown);
}

void Mivo_ToggleButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isDown)
{
    if (! useDrawables)
    {
        juce::LookAndFeel_V4::drawToggleButton (g, button, isHighlighted, isDown);
        return;
    }

    // Drawn from the top left corner without scaling, so the button's size has to suit the
    // drawable. An empty slot draws nothing.
    if (const auto* drawable = (button.getToggleState() ? onDrawable : offDrawable).get())
        ombrixal::kitdrawing::drawDrawableAt (g, *drawable, 0.0f, 0.0f);
}

} // namespace mivo
