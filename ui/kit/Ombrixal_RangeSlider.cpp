// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_RangeSlider.h"

namespace ombrixal
{

// Keeps two thumbs and two parameters in step, both in normalised 0 to 1 units. A user's move
// reaches the parameters through sliderValueChanged; a parameter change comes back through
// parameterValueChanged, which moves the thumb without notification so that the two paths do not
// feed each other.
Ombrixal_RangeSlider::Ombrixal_RangeSlider (juce::AudioProcessorValueTreeState* t)
    : juce::Slider (juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox),
      tree (t), minimumAttachment (t), maximumAttachment (t)
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setRange (0.0, 1.0, 0.0);
    setColour (juce::Slider::backgroundColourId, kitHighlightColour());
    setColour (juce::Slider::trackColourId, kitSliderFillColour());
    setColour (juce::Slider::thumbColourId, kitTransparent());

    minimumAttachment.addListener (this);
    maximumAttachment.addListener (this);
    addListener (this);
}

Ombrixal_RangeSlider::~Ombrixal_RangeSlider()
{
    minimumAttachment.removeListener (this);
    maximumAttachment.removeListener (this);
    removeListener (this);
}

void Ombrixal_RangeSlider::attachToParameters (juce::String minimumID, juce::String maximumID)
{
    minimumAttachment.attach (minimumID);
    maximumAttachment.attach (maximumID);

    // Each thumb is moved without nudging the other, so the minimum's initial update was
    // held down by the maximum thumb that still stood at 0: place both together now.
    setMinAndMaxValues (minimumAttachment.getValue(), maximumAttachment.getValue(), juce::dontSendNotification);
}

// Both parameters are written on every change, whichever thumb moved.
void Ombrixal_RangeSlider::sliderValueChanged (juce::Slider*)
{
    minimumAttachment.setValue ((float) getMinValue());
    maximumAttachment.setValue ((float) getMaxValue());
}

void Ombrixal_RangeSlider::parameterValueChanged (juce::String parameterID, float)
{
    // The plain value passed in is ignored because the slider's range is normalised: plain 50 on a
    // linear 0 to 200 range must place the thumb at 0.25. With nudging off, a thumb stops at the
    // other one instead of pushing it.
    if (parameterID == minimumAttachment.getParameterID())
        setMinValue (minimumAttachment.getValue(), juce::dontSendNotification, false);
    else if (parameterID == maximumAttachment.getParameterID())
        setMaxValue (maximumAttachment.getValue(), juce::dontSendNotification, false);
}

} // namespace ombrixal
