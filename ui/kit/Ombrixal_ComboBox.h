// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/Ombrixal_ComboBoxLAF.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ombrixal
{

/** A kit-coloured combo box bound to a choice parameter by identifier. [message thread] */
class Ombrixal_ComboBox : public juce::ComboBox
{
public:
    explicit Ombrixal_ComboBox (juce::AudioProcessorValueTreeState* tree);
    ~Ombrixal_ComboBox() override;

    /** Lists the choice parameter's choices (ids from 1) and binds to it; a missing or
        non-choice parameter leaves the box untouched. */
    void attachToParameter (juce::String parameterID);

    void setImages (juce::Image normal, juce::Image clicked, juce::Image over, bool resize);
    void setDrawables (const juce::XmlElement& normal, const juce::XmlElement& clicked, const juce::XmlElement& over);

    Ombrixal_ComboBoxLAF& getComboBoxLAF() { return comboLAF; }

private:
    juce::AudioProcessorValueTreeState* tree = nullptr;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> attachment;
    Ombrixal_ComboBoxLAF comboLAF;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_ComboBox)
};

} // namespace ombrixal
