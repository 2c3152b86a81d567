// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/TooltipViewer.h"

namespace ombrixal
{

// Mouse entry copies the entered component's tooltip into the stored text, mouse exit empties it,
// and both ask for the repaint that draws it.
TooltipViewer::TooltipViewer() = default;

void TooltipViewer::setFont (juce::Font newFont)
{
    font = newFont;
    repaint();
}

void TooltipViewer::paint (juce::Graphics& g)
{
    g.setFont (font);
    // Black until the owner gives its colour.
    g.setColour (isColourSpecified (kitBackgroundColourId) ? findColour (kitBackgroundColourId) : kitTextColour());
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}

void TooltipViewer::mouseEnter (const juce::MouseEvent& e)
{
    // The event names the component that was entered, not this strip; one that offers no tooltip
    // leaves the text unchanged.
    auto* client = dynamic_cast<juce::TooltipClient*> (e.eventComponent);

    if (client == nullptr || e.eventComponent->isCurrentlyBlockedByAnotherModalComponent())
        return;

    text = client->getTooltip();
    repaint();
}

void TooltipViewer::mouseExit (const juce::MouseEvent&)
{
    text.clear();
    repaint();
}

} // namespace ombrixal
