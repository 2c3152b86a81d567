// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ombrixal
{

/** Told of every change of a parameter, on the message thread, with its plain value. */
class Ombrixal_ParameterListener
{
public:
    virtual ~Ombrixal_ParameterListener() = default;
    virtual void parameterValueChanged (juce::String parameterID, float plainValue) = 0;
};

/** Binds a kit widget to one parameter of the core's tree by identifier and fans its changes
    out to listeners (last added first). The tree is not owned; the parameter is looked up on
    every use. [message thread]
*/
class Ombrixal_ParameterAttachment
{
public:
    explicit Ombrixal_ParameterAttachment (juce::AudioProcessorValueTreeState* tree);
    ~Ombrixal_ParameterAttachment();

    /** Binds (or rebinds) to the parameter; listeners get its current value at once. An unknown
        identifier leaves the attachment unbound, silently. */
    void attach (juce::String parameterID);

    /** The bound parameter, or null. */
    juce::RangedAudioParameter* getParameter() const;
    const juce::String& getParameterID() const { return paramID; }

    /** The normalised value; 0 when unbound. */
    float getValue() const;
    /** Hands a normalised value to the parameter (no gesture); does nothing when unbound. */
    void setValue (float normalisedValue);

    /** Sets the declared default as one complete gesture; nothing when already there. */
    void resetToDefault();

    void addListener (Ombrixal_ParameterListener* listener);
    void removeListener (Ombrixal_ParameterListener* listener);

private:
    void handleParameterChange (float plainValue);

    juce::AudioProcessorValueTreeState* tree = nullptr;
    juce::String paramID;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    juce::Array<Ombrixal_ParameterListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_ParameterAttachment)
};

} // namespace ombrixal
