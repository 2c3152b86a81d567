// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_AltComponent.h"

namespace ombrixal
{

// Switches between two borrowed child components by visibility: the mouse handlers decide which
// one is wanted and show applies it to both. The holder never deletes them, so whoever supplies
// them must keep them alive while it can still receive mouse events.
Ombrixal_AltComponent::Ombrixal_AltComponent()
{
    // Moves over either child must reach the holder.
    addMouseListener (this, true);
    setWantsKeyboardFocus (true);
}

Ombrixal_AltComponent::~Ombrixal_AltComponent() = default;

void Ombrixal_AltComponent::setPrimary (juce::Component* component)
{
    primary = component;
    if (primary != nullptr)
        addAndMakeVisible (primary);
}

void Ombrixal_AltComponent::setAlternate (juce::Component* component)
{
    alternate = component;
    if (alternate != nullptr)
        addChildComponent (alternate);
}

void Ombrixal_AltComponent::show (bool showAlternate)
{
    // A child not given yet is skipped.
    if (primary != nullptr)
        primary->setVisible (! showAlternate);
    if (alternate != nullptr)
        alternate->setVisible (showAlternate);
}

void Ombrixal_AltComponent::mouseMove (const juce::MouseEvent& e)
{
    // Shift is read only when the mouse moves; pressing it over a still pointer changes nothing
    // until the next move.
    show (e.mods.isShiftDown());
}

void Ombrixal_AltComponent::mouseExit (const juce::MouseEvent&)
{
    show (false);
}

} // namespace ombrixal
