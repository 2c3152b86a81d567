// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/KitStyle.h"
#include "ui/kit/Ombrixal_ParameterAttachment.h"

namespace ombrixal
{

/** A horizontal two-thumb slider in normalised units over a minimum and a maximum parameter. */
class Ombrixal_RangeSlider : public juce::Slider,
                             public juce::Slider::Listener,
                             public Ombrixal_ParameterListener
{
public:
    explicit Ombrixal_RangeSlider (juce::AudioProcessorValueTreeState* tree);
    ~Ombrixal_RangeSlider() override;

    /** Binds both thumbs; each takes its parameter's current value at once. */
    void attachToParameters (juce::String minimumID, juce::String maximumID);

    void sliderValueChanged (juce::Slider*) override;
    void parameterValueChanged (juce::String parameterID, float plainValue) override;

private:
    juce::AudioProcessorValueTreeState* tree = nullptr;
    Ombrixal_ParameterAttachment minimumAttachment, maximumAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_RangeSlider)
};

} // namespace ombrixal
