// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/OmbrixalMivoAudioProcessorEditor.h"

#include "core/OmbrixalMivoAudioProcessor.h"

OmbrixalMivoAudioProcessorEditor::OmbrixalMivoAudioProcessorEditor (OmbrixalMivoAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      panel (p, p.getCore())
{
    setOpaque (true);
    setResizable (true, false);
    panel.getEditorInfo().addChangeListener (this);
    updateScale();
    addAndMakeVisible (panel);
}

OmbrixalMivoAudioProcessorEditor::~OmbrixalMivoAudioProcessorEditor()
{
    panel.getEditorInfo().removeChangeListener (this);
}

void OmbrixalMivoAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The panel covers only its own scaled area; a host that makes the window larger still
    // gets every pixel painted. The opaque panel paints its own area.
    if (panel.isOpaque() && panel.isVisible())
        g.excludeClipRegion (panel.getBoundsInParent());

    g.fillAll (juce::Colours::black);
}

void OmbrixalMivoAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &panel.getEditorInfo())
        updateScale();
}

void OmbrixalMivoAudioProcessorEditor::updateScale()
{
    auto& info = panel.getEditorInfo();

    // Single precision on purpose: 0.7f * 1590.0f is exactly 1113, in double it is 1112.99...
    const float scale = info.getScale();
    const float width = scale * info.getBaseWidth();
    const float height = scale * info.getBaseHeight();

    setSize ((int) width, (int) height);
    panel.setBounds (0, 0, (int) info.getBaseWidth(), (int) info.getBaseHeight());
    panel.setTransform (juce::AffineTransform::scale (scale, scale));
}
