// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/Ombrixal_SliderLAF.h"

#include "ui/kit/KitDrawing.h"

namespace ombrixal
{

// Paints sliders from a film strip once setFilmStrip() has stored one, and with plain shapes until
// then. The frame count decides: below 1 the rotary knob becomes an arc and the linear slider a
// marker. For a knob, frameIndexFor() turns the slider's proportion into the frame to copy.
Ombrixal_SliderLAF::Ombrixal_SliderLAF() = default;
Ombrixal_SliderLAF::~Ombrixal_SliderLAF() = default;

void Ombrixal_SliderLAF::setFilmStrip (const juce::Image& strip, int32_t frames)
{
    numFrames = frames;
    filmStrip = strip;
}

// Truncates, so with 128 frames a proportion of 0.5 gives 63.5 and thus frame 63, and 1.2 gives
// 152, held at 127. The inner jmax keeps the upper limit at 0 when there are no frames.
int Ombrixal_SliderLAF::frameIndexFor (int32_t frames, float proportion)
{
    // A slider outside its range must not read past the strip.
    return juce::jlimit (0, juce::jmax (0, (int) frames - 1), (int) ((float) (frames - 1) * proportion));
}

void Ombrixal_SliderLAF::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    if (numFrames >= 1)
    {
        kitdrawing::drawImage (g, filmStrip, juce::Rectangle<float> (0.0f, sliderPos, (float) filmStrip.getWidth(), (float) filmStrip.getHeight()));
        return;
    }

    g.setColour (slider.findColour (juce::Slider::trackColourId));

    if (slider.isVertical())
        g.fillRect (juce::Rectangle<float> ((float) x, sliderPos, (float) width, 5.0f));
    else
        g.fillRect (juce::Rectangle<float> (sliderPos, (float) y, 5.0f, (float) height));
}

void Ombrixal_SliderLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float proportion,
                                           float startAngle, float endAngle, juce::Slider& slider)
{
    if (numFrames < 1)
    {
        kitdrawing::drawSlimRotaryArc (g, x, y, width, height, proportion, startAngle, endAngle, slider);
        return;
    }

    const int frameHeight = filmStrip.getHeight() / numFrames;

    // Integer division gives 0 for an empty image or one with fewer pixel rows than frames;
    // nothing is drawn then.
    if (frameHeight <= 0)
        return;

    const int index = frameIndexFor (numFrames, proportion);
    const int w = slider.getWidth();
    kitdrawing::drawImage (g, filmStrip, { 0, 0, w, frameHeight }, { 0, index * frameHeight, w, frameHeight });
}

} // namespace ombrixal
