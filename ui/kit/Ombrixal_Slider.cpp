// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_Slider.h"

namespace ombrixal
{

// Combines a kit-coloured slider with its own look-and-feel and a tree attachment that keeps
// slider and parameter in step. The look-and-feel is a member, installed only by setFilmStrip and
// detached again in the destructor.
Ombrixal_Slider::Ombrixal_Slider (juce::AudioProcessorValueTreeState* t, bool rotary) : tree (t)
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setDefaultColours (rotary);
}

Ombrixal_Slider::~Ombrixal_Slider()
{
    // Members are destroyed before the juce::Slider base, which would otherwise still refer to the
    // destroyed sliderLAF.
    setLookAndFeel (nullptr);
}

// The sweep is 1.88 pi, and its middle, 1.06 + 0.94 = 2 pi, points straight up.
float Ombrixal_Slider::rotaryStartAngle() { return juce::MathConstants<float>::pi * 1.06f; }
float Ombrixal_Slider::rotaryEndAngle()   { return juce::MathConstants<float>::pi * 2.94f; }

void Ombrixal_Slider::setDefaultColours (bool rotary)
{
    // The linear branch leaves the slider style alone, so passing false later does not undo an
    // earlier rotary style.
    if (! rotary)
    {
        setColour (juce::Slider::backgroundColourId, kitHighlightColour());
        setColour (juce::Slider::trackColourId, kitSliderFillColour());
        setColour (juce::Slider::thumbColourId, kitTransparent());
        return;
    }

    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setRotaryParameters (rotaryStartAngle(), rotaryEndAngle(), true);
    setColour (juce::Slider::backgroundColourId, kitWhite());
    setColour (juce::Slider::trackColourId, kitHighlightColour());
    setColour (juce::Slider::thumbColourId, kitTransparent());
    setColour (juce::Slider::rotarySliderFillColourId, kitSliderFillColour());
    setColour (juce::Slider::rotarySliderOutlineColourId, kitHighlightColour());
}

void Ombrixal_Slider::attachToParameter (juce::String parameterID)
{
    if (tree == nullptr || tree->getParameter (parameterID) == nullptr)
        return;

    // The old attachment goes first: still listening, it would write the new parameter's
    // value into the old parameter while the new one sends its initial update.
    attachment.reset();
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (*tree, parameterID, *this);
}

void Ombrixal_Slider::setFilmStrip (juce::Image strip, int frames, bool resize)
{
    sliderLAF.setFilmStrip (strip, frames);
    setLookAndFeel (&sliderLAF);

    // Frames are taken as stacked vertically: a 64 by 6400 strip with 100 frames gives a 64 by 64
    // slider. The check on frames also prevents a division by zero.
    if (resize && frames >= 1)
        setSize (strip.getWidth(), strip.getHeight() / frames);
}

} // namespace ombrixal
