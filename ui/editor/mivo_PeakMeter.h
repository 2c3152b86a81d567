// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace mivo
{

/** A horizontal level bar: a background bitmap over the whole meter, and a fill bitmap
    revealed from the left as far as the level reaches on a curve that expands low levels.
    Message thread only. */
class mivo_PeakMeter : public juce::Component,
                       public juce::SettableTooltipClient
{
public:
    /** Kept for users of the meter; the meter itself never calls them. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
    };

    mivo_PeakMeter();
    ~mivo_PeakMeter() override;

    /** [message thread] Adds a listener once; null is ignored. */
    void addListener (Listener* listener);
    /** [message thread] */
    void removeListener (Listener* listener);

    /** [message thread] Background and fill bitmaps; the meter becomes opaque. */
    void setImages (const juce::Image& background, const juce::Image& fill);

    /** [message thread] x is a linear peak level, 1.0 = full scale; always repaints.
        A level below 0 or not a number shows as 0. */
    void setLevel (float x);

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}

private:
    juce::Array<Listener*> listeners;
    float displayLevel = 0.0f;
    juce::Image backgroundImage, fillImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (mivo_PeakMeter)
};

} // namespace mivo
