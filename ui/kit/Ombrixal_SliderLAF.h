// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/KitStyle.h"

namespace ombrixal
{

/** Draws a rotary slider as one frame of a film strip and a linear slider as a thumb image;
    without a strip, the slim arc or a 5-pixel marker. */
class Ombrixal_SliderLAF : public juce::LookAndFeel_V4
{
public:
    Ombrixal_SliderLAF();
    ~Ombrixal_SliderLAF() override;

    /** [message thread] Frames stacked top to bottom, frame 0 on top. 0 frames or fewer: no strip. */
    void setFilmStrip (const juce::Image& strip, int32_t frames);

    int32_t getNumFrames() const { return numFrames; }
    const juce::Image& getFilmStrip() const { return filmStrip; }

    /** The frame shown at a proportion: (int) ((frames - 1) * proportion), kept inside the strip. */
    static int frameIndexFor (int32_t frames, float proportion);

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                     juce::Slider::SliderStyle, juce::Slider&) override {}
    void drawLinearSliderThumb (juce::Graphics&, int, int, int, int, float, float, float,
                                juce::Slider::SliderStyle, juce::Slider&) override {}
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    int32_t numFrames = 0;
    juce::Image filmStrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_SliderLAF)
};

} // namespace ombrixal
