// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/Ombrixal_SliderLAF.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ombrixal
{

/** A kit-coloured slider bound to a parameter of the core's tree by identifier. [message thread] */
class Ombrixal_Slider : public juce::Slider
{
public:
    Ombrixal_Slider (juce::AudioProcessorValueTreeState* tree, bool rotary);
    ~Ombrixal_Slider() override;

    /** The kit colours; rotary also sets the rotary style and angles 1.06 pi to 2.94 pi. */
    void setDefaultColours (bool rotary);

    /** Binds to the parameter; an unknown identifier keeps any previous binding. */
    void attachToParameter (juce::String parameterID);

    /** Gives the strip to the slider's look-and-feel and installs it; resizing to one frame
        needs at least one frame and is skipped otherwise. */
    void setFilmStrip (juce::Image strip, int frames, bool resize);

    Ombrixal_SliderLAF& getSliderLAF() { return sliderLAF; }

    static float rotaryStartAngle();
    static float rotaryEndAngle();

private:
    juce::AudioProcessorValueTreeState* tree = nullptr;
    Ombrixal_SliderLAF sliderLAF;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_Slider)
};

} // namespace ombrixal
