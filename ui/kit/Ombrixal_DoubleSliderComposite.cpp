// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_DoubleSliderComposite.h"

namespace ombrixal
{

// Stacks two slider composites on the same bounds and keeps one of them visible, chosen by the
// Shift key. Setup calls go to both, so they differ only in parameter and caption. The children
// cover the whole area, so the component listens to its nested children's mouse events; without
// that, mouseMove would not see the pointer over them.
Ombrixal_DoubleSliderComposite::Ombrixal_DoubleSliderComposite (juce::AudioProcessorValueTreeState* tree)
    : primary (tree), alternate (tree)
{
    addAndMakeVisible (primary);
    addChildComponent (alternate);
    addMouseListener (this, true);
    setWantsKeyboardFocus (true);
}

void Ombrixal_DoubleSliderComposite::attachToParameters (juce::String primaryID, juce::String alternateID)
{
    primary.attachToParameter (primaryID);
    alternate.attachToParameter (alternateID);
}

void Ombrixal_DoubleSliderComposite::setLabelTexts (juce::String primaryText, juce::String alternateText)
{
    primary.setLabelText (primaryText);
    alternate.setLabelText (alternateText);
}

void Ombrixal_DoubleSliderComposite::setFilmStrip (juce::Image strip, int frames, bool resize)
{
    primary.setFilmStrip (strip, frames, resize, 0);
    alternate.setFilmStrip (strip, frames, resize, 0);

    // Read the size only after the strip has been applied to the primary; a changed size then runs
    // resized(), which gives both children equal bounds.
    if (resize)
        setSize (primary.getWidth(), primary.getHeight());
}

void Ombrixal_DoubleSliderComposite::setFont (juce::Font font)
{
    primary.setFont (font);
    alternate.setFont (font);
}

void Ombrixal_DoubleSliderComposite::resized()
{
    primary.setBounds (getLocalBounds());
    alternate.setBounds (getLocalBounds());
}

// Shift is sampled only when the mouse moves, so pressing the key with the pointer at rest swaps
// nothing until the next move.
void Ombrixal_DoubleSliderComposite::mouseMove (const juce::MouseEvent& e)
{
    const bool shift = e.mods.isShiftDown();
    primary.setVisible (! shift);
    alternate.setVisible (shift);
}

void Ombrixal_DoubleSliderComposite::mouseExit (const juce::MouseEvent&)
{
    primary.setVisible (true);
    alternate.setVisible (false);
}

} // namespace ombrixal
