// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_ToggleButton.h"

namespace ombrixal
{

// Binds a toggle button to a parameter and lets it paint itself through its own toggleLAF. The
// tree is kept as a plain pointer and may be null, in which case attachToParameter() does nothing.
Ombrixal_ToggleButton::Ombrixal_ToggleButton (juce::AudioProcessorValueTreeState* t) : tree (t)
{
    setColour (juce::ToggleButton::textColourId, kitTextColour());
    setColour (juce::ToggleButton::tickColourId, kitTextColour());
    setColour (juce::ToggleButton::tickDisabledColourId, kitTextColour());
}

Ombrixal_ToggleButton::~Ombrixal_ToggleButton()
{
    // toggleLAF is destroyed before the Component base, so the button lets go of it first.
    setLookAndFeel (nullptr);
}

void Ombrixal_ToggleButton::attachToParameter (juce::String parameterID)
{
    if (tree == nullptr)
        return;

    auto* parameter = tree->getParameter (parameterID);

    if (parameter == nullptr)
        return;

    setButtonText (parameter->getName (100));
    // The old attachment goes first, so it cannot write the new state into its own parameter.
    attachment.reset();
    // Creating the attachment also brings the button to the parameter's current value.
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (*tree, parameterID, *this);
}

void Ombrixal_ToggleButton::setImages (juce::Image off, juce::Image on, bool resize)
{
    toggleLAF.setImages (off, on);
    setLookAndFeel (&toggleLAF);

    // The size comes from the off image alone; the on image does not affect it.
    if (resize)
        setSize (off.getWidth(), off.getHeight());

    repaint();
}

void Ombrixal_ToggleButton::setDrawables (const juce::XmlElement& off, const juce::XmlElement& on)
{
    toggleLAF.setDrawables (off, on);
    setLookAndFeel (&toggleLAF);
    repaint();
}

std::unique_ptr<Ombrixal_ToggleButton> createToggleButton (juce::AudioProcessorValueTreeState* tree)
{
    return std::make_unique<Ombrixal_ToggleButton> (tree);
}

} // namespace ombrixal
