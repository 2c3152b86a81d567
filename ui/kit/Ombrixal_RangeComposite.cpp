// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_RangeComposite.h"

namespace ombrixal
{

// Lays out a range slider above a row holding a caption and two number boxes. The slider and the
// boxes are not wired to each other: they bind separately to the same two parameters, so a change
// made in one reaches the other through the parameter.
Ombrixal_RangeComposite::Ombrixal_RangeComposite (juce::AudioProcessorValueTreeState* tree)
    : slider (tree), minimumBox (tree), maximumBox (tree)
{
    label.setFont (kitFont13());
    minimumBox.setFont (kitFont13());
    maximumBox.setFont (kitFont13());
    minimumBox.setJustification (juce::Justification::centredLeft);
    maximumBox.setJustification (juce::Justification::centredRight);

    addAndMakeVisible (slider);
    addAndMakeVisible (label);
    addAndMakeVisible (minimumBox);
    // The boxes are added after the label, whose bounds cover the whole bottom row; this puts them
    // in front, where they receive the mouse.
    addAndMakeVisible (maximumBox);
}

void Ombrixal_RangeComposite::attachToParameters (juce::String minimumID, juce::String maximumID)
{
    slider.attachToParameters (minimumID, maximumID);
    minimumBox.attachToParameter (minimumID);
    maximumBox.attachToParameter (maximumID);
}

void Ombrixal_RangeComposite::setLabelText (juce::String text)
{
    label.setText (text, juce::dontSendNotification);
}

void Ombrixal_RangeComposite::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int half = (int) (w * 0.5);

    slider.setBounds (0, 0, w, 30);
    minimumBox.setBounds (0, h - 30, half, 30);
    // Both halves round down: at width 101 each box is 50 wide and this one starts at 50.
    maximumBox.setBounds ((int) (w - w * 0.5), h - 30, half, 30);
    // The caption sits in the bottom row between the two boxes' texts.
    label.setBounds (0, h - 30, w, 30);
}

} // namespace ombrixal
