// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/Ombrixal_ToggleButtonLAF.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ombrixal
{

/** A kit-coloured toggle button bound to a parameter by identifier. [message thread] */
class Ombrixal_ToggleButton : public juce::ToggleButton
{
public:
    explicit Ombrixal_ToggleButton (juce::AudioProcessorValueTreeState* tree);
    ~Ombrixal_ToggleButton() override;

    /** Takes the parameter's name as its text and binds to it; a missing parameter changes nothing. */
    void attachToParameter (juce::String parameterID);

    void setImages (juce::Image off, juce::Image on, bool resize);
    void setDrawables (const juce::XmlElement& off, const juce::XmlElement& on);

    Ombrixal_ToggleButtonLAF& getToggleButtonLAF() { return toggleLAF; }

private:
    juce::AudioProcessorValueTreeState* tree = nullptr;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;
    Ombrixal_ToggleButtonLAF toggleLAF;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_ToggleButton)
};

/** A new toggle button for the tree. */
std::unique_ptr<Ombrixal_ToggleButton> createToggleButton (juce::AudioProcessorValueTreeState* tree);

} // namespace ombrixal
