// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ParameterFactories.h"
#include "support/NullProcessor.h"

namespace test
{

/** A processor whose tree holds a few of the product's parameters, made with the product's
    factories and declared exactly as their modules declare them; for the widget kit's tests. */
class KitTestProcessor : public NullProcessor
{
public:
    // The tree gets no undo manager. createLayout is static because it runs before the tree member
    // exists.
    KitTestProcessor() : tree (*this, nullptr, "Parameters", createLayout()) {}

    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
    {
        // The order of the add calls is the order in which the tree registers the parameters with
        // the processor, and so decides the relative indices that a HostRecorder logs: the cutoff
        // comes before the half-speed choice.
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (ombrixal::createFloatParameter ("SynthCutoff", "Cutoff", { 20.0f, 22000.0f }, 22000.0f,
                                                    ombrixal::fifthPowerMapping, ombrixal::hertzText));
        layout.add (ombrixal::createChoiceParameter ("SynthHalfSpeed", "1/2 Speed", { "Off", "On" }, 0));
        layout.add (ombrixal::createFloatParameter ("Effects1Amount", "Amount", { 0.0f, 100.0f }, 25.0f,
                                                    ombrixal::linearMapping, ombrixal::percentText));
        // Runs from 0 to 1 and pairs with percentOfOneText, unlike the amount above, which runs
        // from 0 to 100 with percentText. Range and text function have to be changed together.
        layout.add (ombrixal::createFloatParameter ("Effects1Rate", "Rate", { 0.0f, 1.0f }, 0.5f,
                                                    ombrixal::linearMapping, ombrixal::percentOfOneText));
        layout.add (ombrixal::createBoolParameter ("ReverbActive", "Active", false));
        layout.add (ombrixal::createChoiceParameter ("ReverbMode", "Mode",
                                                     { "Reverb - Hall", "Reverb - Room", "Reverb - Room Small",
                                                       "Reverb - LoFi", "Reverb - Space", "Reverb - Spring" }, 0));
        layout.add (ombrixal::createFloatParameter ("ReverbDecay", "Decay", { 0.0f, 1.0f }, 1.0f,
                                                    ombrixal::linearMapping, ombrixal::percentOfOneText));
        return layout;
    }

    // The tree returns null for an unknown id and the result is dereferenced, so the id must be
    // one added in createLayout.
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *tree.getParameter (id); }

    /** Sets a plain value through the host path. */
    void setPlain (const juce::String& id, float plain)
    {
        auto& p = parameter (id);
        // The host path takes normalised values, so the plain value is converted first. Listeners
        // are notified, which means that a HostRecorder sees this change as well.
        p.setValueNotifyingHost (p.convertTo0to1 (plain));
    }

    // The inverse of setPlain: reads the normalised value and maps it back through the parameter's
    // own range.
    float plain (const juce::String& id) { return parameter (id).convertFrom0to1 (parameter (id).getValue()); }

    juce::AudioProcessorValueTreeState tree;
};

/** Records what the host would see: values and gesture begin/end, in order. */
class HostRecorder : public juce::AudioProcessorListener
{
public:
    // Registers itself for its whole lifetime and unregisters in the destructor through the stored
    // reference, so the processor must outlive the recorder.
    explicit HostRecorder (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        // The event text holds just the parameter index; the normalised value goes to the second
        // list. The nth "value" entry in events therefore belongs to the nth element of values. A
        // gesture with one change on parameter 0 reads "begin 0", "value 0", "end 0".
        events.add ("value " + juce::String (index));
        values.add (value);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.add ("begin " + juce::String (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.add ("end " + juce::String (index));
    }

    juce::StringArray events;
    juce::Array<float> values;

private:
    juce::AudioProcessor& processor;
};

} // namespace test
