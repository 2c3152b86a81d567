// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_NumberBox.h"

namespace ombrixal
{

// Turns mouse gestures into normalised parameter values and shows the parameter's own formatted
// text. Normally a drag writes to the parameter, and the text follows when the attachment calls
// parameterValueChanged. With deferred commit, mouseDrag formats a private running value instead
// and mouseUp sends it. The box's own listeners hear about drags, not about wheel moves, resets or
// changes from the host.
Ombrixal_NumberBox::Ombrixal_NumberBox (juce::AudioProcessorValueTreeState* tree) : attachment (tree)
{
    setColour (kitBackgroundColourId, kitTransparent());
    setColour (kitTextColourId, kitTextColour());
    attachment.addListener (this);
}

Ombrixal_NumberBox::~Ombrixal_NumberBox()
{
    attachment.removeListener (this);
}

void Ombrixal_NumberBox::attachToParameter (juce::String parameterID)
{
    attachment.attach (parameterID);
}

juce::String Ombrixal_NumberBox::formatNormalised (float normalisedValue) const
{
    if (auto* parameter = attachment.getParameter())
        return parameter->getText (normalisedValue, 100);

    return {};
}

void Ombrixal_NumberBox::parameterValueChanged (juce::String, float plainValue)
{
    showValue (plainValue);
}

// getText expects a normalised value, hence the conversion: on a linear 0 to 200 range, plain 50
// is formatted from 0.25. When unbound, the old text stays.
void Ombrixal_NumberBox::showValue (float plainValue)
{
    if (auto* parameter = attachment.getParameter())
    {
        text = parameter->getText (parameter->convertTo0to1 (plainValue), 100);
        repaint();
    }
}

void Ombrixal_NumberBox::setText (juce::String newText)
{
    text = newText;
    repaint();
}

void Ombrixal_NumberBox::setFont (juce::Font newFont)
{
    if (newFont == font)
        return;

    font = newFont;
    repaint();
}

void Ombrixal_NumberBox::setJustification (juce::Justification newJustification)
{
    justification = newJustification;
    repaint();
}

void Ombrixal_NumberBox::setDeferredCommit (bool shouldDefer)
{
    deferredCommit = shouldDefer;
}

void Ombrixal_NumberBox::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void Ombrixal_NumberBox::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

template <typename Call>
void Ombrixal_NumberBox::callListeners (Call&& call)
{
    // Last added first; stop as soon as a listener has deleted this box.
    const juce::Component::BailOutChecker checker (this);

    for (int i = listeners.size(); --i >= 0;)
    {
        // A listener may remove several entries during its call. With three listeners, if the call
        // at index 2 removes them all, the next pass has i = 1 and size 0, so i becomes -1 and the
        // loop ends before the unchecked access.
        if (i >= listeners.size())
            i = listeners.size() - 1;

        if (i < 0)
            break;

        call (*listeners.getUnchecked (i));

        if (checker.shouldBailOut())
            return;
    }
}

void Ombrixal_NumberBox::sendToParameter (float normalisedValue)
{
    attachment.setValue (juce::jlimit (0.0f, 1.0f, normalisedValue));
}

void Ombrixal_NumberBox::paint (juce::Graphics& g)
{
    g.setColour (findColour (kitBackgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) getWidth(), (float) getHeight(), 3.0f);

    g.setFont (font);
    g.setColour (isEnabled() ? findColour (kitTextColourId) : juce::Colour (0xFF808080u));

    // Text that fits is drawn on one line with the chosen justification. Wider text wraps and is
    // always centred, with its first baseline at half the height.
    if (font.getStringWidthFloat (text) < (float) getWidth())
        g.drawText (text, juce::Rectangle<int> (0, 1, getWidth(), getHeight()), justification, false);
    else
        g.drawMultiLineText (text, 0, getHeight() / 2, getWidth(), juce::Justification::centred, 0.0f);
}

void Ombrixal_NumberBox::mouseDown (const juce::MouseEvent& e)
{
    lastMousePosition = e.getPosition();

    // Seed the running value before the listeners are told, so a deferred drag starts from the
    // parameter's present value.
    if (deferredCommit)
        runningValue = attachment.getValue();

    callListeners ([this] (Listener& l) { l.numberBoxDragStarted (this); });
}

void Ombrixal_NumberBox::mouseDrag (const juce::MouseEvent& e)
{
    auto* parameter = attachment.getParameter();

    if (parameter == nullptr)
        return;

    // Immediate mode restarts from the limited parameter value on every event, so overshoot is
    // forgotten. A deferred value that ran to 1.25 must come back 48 pixels before it drops below
    // 1.
    const auto start = deferredCommit ? runningValue : attachment.getValue();
    const auto position = e.getPosition();
    // Screen y grows downwards, so moving up gives a positive step: 48 pixels up is 48 / 192 =
    // 0.25 of the range, or 0.0125 with Shift. Steps are measured from the previous event, so
    // pressing Shift in mid-drag causes no jump.
    auto step = (float) (lastMousePosition.y - position.y) / dragSensitivity;
    lastMousePosition = position;

    if (e.mods.isShiftDown())
        step = (float) ((double) step * 0.05);

    // Not limited here: in deferred mode the running value may pass an end.
    const auto newValue = start + step;

    if (deferredCommit)
    {
        runningValue = newValue;
        text = formatNormalised (newValue);
        repaint();
    }
    else
    {
        sendToParameter (newValue);
    }

    const auto plainValue = parameter->convertFrom0to1 (newValue);
    // Keep this call last: a listener may delete the box, and no member may be touched after that.
    callListeners ([this, plainValue] (Listener& l) { l.numberBoxValueChanged (this, plainValue); });
}

void Ombrixal_NumberBox::mouseUp (const juce::MouseEvent& e)
{
    // callListeners does not report that the box was deleted, so a second checker is needed here
    // before the members below are used.
    const juce::Component::BailOutChecker checker (this);
    callListeners ([this] (Listener& l) { l.numberBoxDragEnded (this); });

    if (checker.shouldBailOut())
        return;

    // The commit follows the drag-ended call, so in deferred mode listeners still find the old
    // value in the parameter at that point.
    if (deferredCommit)
        sendToParameter (runningValue);

    // The reset comes after the commit so that the default wins, even at the end of a Ctrl+drag.
    if (e.mods.isCtrlDown())
        attachment.resetToDefault();
}

void Ombrixal_NumberBox::mouseDoubleClick (const juce::MouseEvent&)
{
    attachment.resetToDefault();
}

void Ombrixal_NumberBox::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (attachment.getParameter() == nullptr)
        return;

    // A wheel delta of 0.5 moves the value by 0.05, or 0.0025 with Shift. The step goes straight
    // to the parameter, even with deferred commit on.
    const auto d = wheel.isReversed ? -wheel.deltaY : wheel.deltaY;
    auto step = (float) ((double) d * 0.1);

    if (e.mods.isShiftDown())
        step = (float) ((double) step * 0.05);

    sendToParameter (attachment.getValue() + step);
}

} // namespace ombrixal
