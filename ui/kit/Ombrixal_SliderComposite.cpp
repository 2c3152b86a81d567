// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_SliderComposite.h"

namespace ombrixal
{

// Joins a knob, a caption label and a number box into one control. Label and box share the same
// strip, and hovering swaps which of them is visible. attachToParameter() binds knob and box to
// the same parameter and registers the composite as listener to both. With syncWhileDragging on,
// dragging the knob runs a timer that copies its value into the box, while a value from the box
// goes to the knob without notification. The label layout setters store their number and call
// resized(), which works out the bounds from those fields.
Ombrixal_SliderComposite::Ombrixal_SliderComposite (juce::AudioProcessorValueTreeState* t)
    : tree (t), knob (t, false), numberBox (t)
{
    knob.setDefaultColours (true);

    label.setFont (kitFont13());
    label.setJustificationType (juce::Justification::centred);
    numberBox.setFont (kitFont13());
    numberBox.setJustification (juce::Justification::centred);

    addAndMakeVisible (knob);
    addChildComponent (numberBox);
    addAndMakeVisible (label);

    // Entering or leaving any part counts as hovering the composite.
    addMouseListener (this, true);
}

Ombrixal_SliderComposite::~Ombrixal_SliderComposite()
{
    // The timer callback reads the knob and writes to the number box, so it stops before these
    // members are destroyed.
    stopTimer();
    knob.removeListener (this);
    numberBox.removeListener (this);
}

void Ombrixal_SliderComposite::attachToParameter (juce::String parameterID)
{
    knob.attachToParameter (parameterID);
    numberBox.attachToParameter (parameterID);

    // A text given through setLabelText() wins whether it was set before or after binding. With no
    // tree or no such parameter the label keeps its text.
    if (! customLabel && tree != nullptr)
        if (auto* parameter = tree->getParameter (parameterID))
            label.setText (parameter->getName (100), juce::dontSendNotification);

    knob.addListener (this);
    numberBox.addListener (this);
}

void Ombrixal_SliderComposite::setLabelText (juce::String text)
{
    customLabel = true;
    label.setText (text, juce::dontSendNotification);
}

void Ombrixal_SliderComposite::setLabelHeight (int height)
{
    labelHeight = height;
    resized();
    repaint();
}

void Ombrixal_SliderComposite::setLabelOffset (int offset)
{
    labelOffset = offset;
    resized();
    repaint();
}

void Ombrixal_SliderComposite::setLabelPosition (int position)
{
    labelPosition = position;
    resized();
}

void Ombrixal_SliderComposite::setFont (juce::Font font)
{
    label.setFont (font);
    numberBox.setFont (font);
}

// Changes the knob's y alone, so an x margin set by setFilmStrip() survives. An unknown label
// position leaves the knob where it is.
void Ombrixal_SliderComposite::placeKnobTop()
{
    if (labelPosition == labelBelow)
        knob.setTopLeftPosition (knob.getX(), 0);
    else if (labelPosition == labelAbove)
        knob.setTopLeftPosition (knob.getX(), labelHeight);
}

void Ombrixal_SliderComposite::setFilmStrip (juce::Image strip, int frames, bool resize, int margin)
{
    knob.getSliderLAF().setFilmStrip (strip, frames);
    knob.setLookAndFeel (&knob.getSliderLAF());

    // Fewer than one frame gives no frame height to fit.
    if (resize && frames >= 1)
    {
        const int frameHeight = strip.getHeight() / frames;
        // setSize() may run resized(), which gives the knob the full width, so the knob's own
        // bounds have to follow it. A 64 x 6400 strip with 100 frames, margin 8 and label height
        // 30 gives a 64-pixel frame, an 80 x 94 composite and a 64 x 64 knob at x = 8.
        setSize (strip.getWidth() + 2 * margin, labelHeight + frameHeight);
        knob.setBounds (margin, 0, strip.getWidth(), frameHeight);
    }

    placeKnobTop();
    repaint();
}

void Ombrixal_SliderComposite::setSyncWhileDragging (bool shouldSync)
{
    syncWhileDragging = shouldSync;
}

void Ombrixal_SliderComposite::setTooltip (const juce::String& newTooltip)
{
    knob.setTooltip (newTooltip);
    numberBox.setTooltip (newTooltip);
    label.setTooltip (newTooltip);
}

void Ombrixal_SliderComposite::resized()
{
    const int knobHeight = getHeight() - labelHeight;
    knob.setBounds (0, 0, getWidth(), knobHeight);

    if (labelPosition == labelBelow)
    {
        knob.setTopLeftPosition (knob.getX(), 0);
        // At height 100 with label height 30 and offset -4, the knob is 70 high and the label
        // spans 66 to 96, overlapping the knob by 4 pixels.
        label.setBounds (0, knobHeight + labelOffset, getWidth(), labelHeight);
        numberBox.setBounds (0, knobHeight + labelOffset, getWidth(), labelHeight);
    }
    else if (labelPosition == labelAbove)
    {
        knob.setTopLeftPosition (knob.getX(), labelHeight);
        label.setBounds (0, labelOffset, getWidth(), labelHeight);
        numberBox.setBounds (0, labelOffset, getWidth(), labelHeight);
    }
}

void Ombrixal_SliderComposite::mouseEnter (const juce::MouseEvent&)
{
    numberBox.setVisible (true);
    label.setVisible (false);
}

void Ombrixal_SliderComposite::mouseExit (const juce::MouseEvent&)
{
    numberBox.setVisible (false);
    label.setVisible (true);
}

void Ombrixal_SliderComposite::colourChanged()
{
    // Other colours of the composite may change while the text colour was never set.
    if (! isColourSpecified (kitTextColourId))
        return;

    const auto colour = findColour (kitTextColourId);
    label.setColour (juce::Label::textColourId, colour);
    numberBox.setColour (kitTextColourId, colour);
}

void Ombrixal_SliderComposite::sliderDragStarted (juce::Slider*)
{
    if (syncWhileDragging)
        startTimer (30);
}

void Ombrixal_SliderComposite::sliderDragEnded (juce::Slider*)
{
    if (syncWhileDragging)
        stopTimer();
}

void Ombrixal_SliderComposite::timerCallback()
{
    if (syncWhileDragging)
        numberBox.showValue ((float) knob.getValue());
}

void Ombrixal_SliderComposite::numberBoxValueChanged (Ombrixal_NumberBox*, float plainValue)
{
    // Set without notification, so the knob's listeners do not hear a value that came from the
    // box.
    if (syncWhileDragging)
        knob.setValue (plainValue, juce::dontSendNotification);
}

} // namespace ombrixal
