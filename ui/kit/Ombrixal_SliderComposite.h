// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/Ombrixal_Label.h"
#include "ui/kit/Ombrixal_NumberBox.h"
#include "ui/kit/Ombrixal_Slider.h"

namespace ombrixal
{

/** The kit's knob: a rotary slider with a caption below or above it, replaced by a number box
    while the mouse is over the composite. [message thread]
*/
class Ombrixal_SliderComposite : public juce::Component,
                                 public juce::SettableTooltipClient,
                                 public juce::Slider::Listener,
                                 public juce::Timer,
                                 public Ombrixal_NumberBox::Listener
{
public:
    enum LabelPosition
    {
        labelBelow = 0,
        labelAbove = 1
    };

    explicit Ombrixal_SliderComposite (juce::AudioProcessorValueTreeState* tree);
    ~Ombrixal_SliderComposite() override;

    /** Binds knob and number box; the label takes the parameter's name unless a text was set. */
    void attachToParameter (juce::String parameterID);

    void setLabelText (juce::String text);
    void setLabelHeight (int height);
    void setLabelOffset (int offset);
    /** 0 below the knob, 1 above; any other value leaves label and box unplaced. */
    void setLabelPosition (int position);
    void setFont (juce::Font font);

    /** Draws the knob from a strip; with resize the composite fits one frame plus the label. */
    void setFilmStrip (juce::Image strip, int frames, bool resize, int margin);

    void setSyncWhileDragging (bool shouldSync);

    /** Passed on to the knob, the number box and the label. */
    void setTooltip (const juce::String& newTooltip) override;

    Ombrixal_Slider& getKnob()         { return knob; }
    Ombrixal_Label& getLabel()         { return label; }
    Ombrixal_NumberBox& getNumberBox() { return numberBox; }

    void resized() override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void colourChanged() override;

    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void timerCallback() override;
    void numberBoxValueChanged (Ombrixal_NumberBox*, float plainValue) override;

private:
    void placeKnobTop();

    juce::AudioProcessorValueTreeState* tree = nullptr;
    Ombrixal_Slider knob;
    Ombrixal_Label label;
    bool customLabel = false;
    Ombrixal_NumberBox numberBox;
    bool syncWhileDragging = false;
    int labelHeight = 30;
    int labelOffset = 0;
    int labelPosition = labelBelow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ombrixal_SliderComposite)
};

} // namespace ombrixal
