// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/mivo_PeakMeter.h"

#include "ui/editor/mivo_ExponentialCurve.h"
#include "ui/kit/KitDrawing.h"

namespace mivo
{

mivo_PeakMeter::mivo_PeakMeter() = default;
mivo_PeakMeter::~mivo_PeakMeter() = default;

void mivo_PeakMeter::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void mivo_PeakMeter::removeListener (Listener* listener)
{
    listeners.removeAllInstancesOf (listener);
}

void mivo_PeakMeter::setImages (const juce::Image& background, const juce::Image& fill)
{
    backgroundImage = background;
    fillImage = fill;
    setOpaque (true);
}

void mivo_PeakMeter::setLevel (float x)
{
    displayLevel = exponentialCurve (x, 0.0f, 1.0f, -4.0f);

    // Negative levels would give a negative fill width, NaN an undefined one: show them as silence.
    // Levels above full scale stay slightly above 1; the fill is limited to the meter when drawn.
    if (! (displayLevel >= 0.0f))
        displayLevel = 0.0f;

    repaint();
}

void mivo_PeakMeter::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();

    if (backgroundImage.isValid())
        ombrixal::kitdrawing::drawImage (g, backgroundImage, { 0, 0, width, height }, backgroundImage.getBounds());

    // Revealed from the left at the bitmap's own width, fitted only to the meter's height.
    const auto fillWidth = (int) juce::jlimit (0.0f, (float) width, (float) width * displayLevel);

    if (fillImage.isValid() && fillWidth > 0)
        ombrixal::kitdrawing::drawImage (g, fillImage, { 0, 0, fillWidth, height }, { 0, 0, fillWidth, fillImage.getHeight() });
}

} // namespace mivo
