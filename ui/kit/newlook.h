// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrixal
{

/** An alternative look: shaded knurled knobs with an orange pointer dot, thin black slider
    tracks with a grey red-lined thumb, and bare label text. Creating one makes it the
    process-wide default; it must outlive every component drawn with it. [message thread]
*/
class newlook : public juce::LookAndFeel_V4
{
public:
    newlook();
    ~newlook() override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The pointer's angle at a proportion: (1.5 p - 0.25) pi. */
    static float pointerAngle (float proportion);
    /** Top-left corner of the pointer dot's box for a knob of width w. */
    static juce::Point<float> pointerDotCorner (float width, float proportion);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (newlook)
};

} // namespace ombrixal
