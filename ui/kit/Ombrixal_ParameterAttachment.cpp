// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_ParameterAttachment.h"

namespace ombrixal
{

// Connects one parameter to a list of listeners. Changes arrive through the
// juce::ParameterAttachment callback and go out as plain values, while getValue and setValue work
// in normalised 0 to 1 units. Listeners are held as raw pointers and must be removed before they
// are destroyed.
Ombrixal_ParameterAttachment::Ombrixal_ParameterAttachment (juce::AudioProcessorValueTreeState* t) : tree (t) {}

Ombrixal_ParameterAttachment::~Ombrixal_ParameterAttachment()
{
    listeners.clear();
    attachment.reset();
}

void Ombrixal_ParameterAttachment::attach (juce::String parameterID)
{
    // Stored first, because getParameter looks the parameter up by this identifier and the initial
    // update passes it to the listeners.
    paramID = parameterID;

    if (auto* parameter = getParameter())
    {
        attachment = std::make_unique<juce::ParameterAttachment> (
            *parameter, [this] (float plainValue) { handleParameterChange (plainValue); }, nullptr);
        // Only listeners added before attach receive this first value.
        attachment->sendInitialUpdate();
    }
    else
    {
        // Drops the old binding, so the previous parameter no longer reports here; paramID keeps
        // the unknown identifier.
        attachment.reset();
    }
}

juce::RangedAudioParameter* Ombrixal_ParameterAttachment::getParameter() const
{
    if (tree == nullptr || paramID.isEmpty())
        return nullptr;

    return tree->getParameter (paramID);
}

float Ombrixal_ParameterAttachment::getValue() const
{
    if (auto* parameter = getParameter())
        return parameter->getValue();

    return 0.0f;
}

void Ombrixal_ParameterAttachment::setValue (float normalisedValue)
{
    if (auto* parameter = getParameter())
        parameter->setValueNotifyingHost (normalisedValue);
}

void Ombrixal_ParameterAttachment::resetToDefault()
{
    auto* parameter = getParameter();

    if (parameter == nullptr || attachment == nullptr)
        return;

    // The default is normalised but the gesture call takes a plain value: on a linear 0 to 200
    // range, 0.25 becomes 50.
    attachment->setValueAsCompleteGesture (parameter->convertFrom0to1 (parameter->getDefaultValue()));
}

void Ombrixal_ParameterAttachment::addListener (Ombrixal_ParameterListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void Ombrixal_ParameterAttachment::removeListener (Ombrixal_ParameterListener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

void Ombrixal_ParameterAttachment::handleParameterChange (float plainValue)
{
    // Last added first; the index is pulled back inside the list when a listener removes itself.
    for (int i = listeners.size(); --i >= 0;)
    {
        if (i >= listeners.size())
            i = listeners.size() - 1;

        if (i < 0)
            break;

        listeners.getUnchecked (i)->parameterValueChanged (paramID, plainValue);
    }
}

} // namespace ombrixal
