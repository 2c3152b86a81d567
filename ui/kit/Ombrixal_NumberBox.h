// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/KitStyle.h"
#include "ui/kit/Ombrixal_ParameterAttachment.h"

namespace ombrixal
{

/** A compact value display for one parameter: vertical drags and the wheel change it, Ctrl+click
    and double-click reset it. [message thread]
*/
class Ombrixal_NumberBox : public juce::Component,
                           public juce::SettableTooltipClient,
                           public Ombrixal_ParameterListener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void numberBoxValueChanged (Ombrixal_NumberBox*, float /*plainValue*/) {}
        virtual void numberBoxDragStarted (Ombrixal_NumberBox*) {}
        virtual void numberBoxDragEnded (Ombrixal_NumberBox*) {}
    };

    explicit Ombrixal_NumberBox (juce::AudioProcessorValueTreeState* tree);
    ~Ombrixal_NumberBox() override;

    /** Binds to the parameter; the text shows its value when this returns. */
    void attachToParameter (juce::String parameterID);

    void parameterValueChanged (juce::String parameterID, float plainValue) override;

    /** Shows a plain value as the parameter would format it, without touching the parameter. */
    void showValue (float plainValue);
    void setText (juce::String newText);
    const juce::String& getText() const { return text; }

    void setFont (juce::Font newFont);
    const juce::Font& getFont() const { return font; }

    void setJustification (juce::Justification newJustification);
    juce::Justification getJustification() const { return justification; }

    /** With deferred commit a drag moves a private value that reaches the parameter at release. */
    void setDeferredCommit (bool shouldDefer);

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    Ombrixal_ParameterAttachment& getAttachment() { return attachment; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    juce::String formatNormalised (float normalisedValue) const;
    /** The host only ever receives 0..1. */
    void sendToParameter (float normalisedValue);

    template <typename Call>
    void callListeners (Call&& call);

    Ombrixal_ParameterAttachment attachment;
    juce::Array<Listener*> listeners;
    bool deferredCommit = false;
    float runningValue = 0.0f;
    juce::String text;
    const float dragSensitivity = 192.0f;
    juce::Point<int> lastMousePosition;
    juce::Font font { kitFont13() };
    juce::Justification justification { juce::Justification::centred };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_NumberBox)
};

} // namespace ombrixal
