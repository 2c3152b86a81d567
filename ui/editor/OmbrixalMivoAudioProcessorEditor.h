// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/editor/MivoEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>

class OmbrixalMivoAudioProcessor;

/** The plug-in's window: shows the main panel, laid out at its base size, scaled by the chosen
    UI size, and sizes itself to match. Message thread only.
*/
class OmbrixalMivoAudioProcessorEditor : public juce::AudioProcessorEditor,
                                         public juce::ChangeListener
{
public:
    explicit OmbrixalMivoAudioProcessorEditor (OmbrixalMivoAudioProcessor& processor);
    ~OmbrixalMivoAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** [message thread] Window = base size x scale (single precision, truncated); the panel keeps
        its base bounds and gets the scale as a transform. */
    void updateScale();

    mivo::MivoEditor& getPanel() { return panel; }

private:
    OmbrixalMivoAudioProcessor& processor;
    mivo::MivoEditor panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixalMivoAudioProcessorEditor)
};
