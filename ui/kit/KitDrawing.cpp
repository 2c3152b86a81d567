// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/KitDrawing.h"

namespace ombrixal::kitdrawing
{

void drawSlimRotaryArc (juce::Graphics& g, int x, int y, int width, int height, float proportion,
                        float startAngle, float endAngle, juce::Slider& slider)
{
    const auto w = juce::jmax (0.0f, (float) width - 4.0f);
    const auto h = juce::jmax (0.0f, (float) height - 4.0f);
    const auto left = (float) x + 2.0f;
    const auto top = (float) y + 2.0f;
    const auto cx = left + w / 2.0f;
    const auto cy = top + h / 2.0f;

    const auto radius = juce::jmin (w, h) / 2.0f;
    const auto lineW = juce::jmin (radius / 2.0f, 4.0f);
    const auto arcRadius = radius - lineW / 2.0f;
    const auto angle = startAngle + proportion * (endAngle - startAngle);
    const juce::PathStrokeType stroke (lineW, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path background;
    background.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, startAngle, endAngle, true);
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.strokePath (background, stroke);

    if (slider.isEnabled())
    {
        juce::Path value;
        value.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, startAngle, angle, true);
        g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
        g.strokePath (value, stroke);
    }

    const auto thumbCentre = juce::Point<float> (cx + arcRadius * std::cos (angle - juce::MathConstants<float>::halfPi),
                                                 cy + arcRadius * std::sin (angle - juce::MathConstants<float>::halfPi));
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillEllipse (juce::Rectangle<float> (lineW * 2.0f, lineW * 2.0f).withCentre (thumbCentre));
}

int comboTriangleTop (int height)
{
    return (int) ((float) (height - 5) * 0.5f);
}

void drawOutlinedComboBox (juce::Graphics& g, int width, int height, juce::ComboBox& box)
{
    g.setColour (kitTextColour());
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (0, width - 1), (float) juce::jmax (0, height - 1), 6.0f, 0.5f);

    const auto a = (float) comboTriangleTop (height);
    const auto w = (float) width;
    juce::Path triangle;
    triangle.addTriangle (w - 16.0f, a, w - 12.0f, a + 5.0f, w - 8.0f, a);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.fillPath (triangle);
}

void positionComboText (juce::ComboBox::LookAndFeelMethods& laf, juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (5, 0, box.getWidth() - 15, box.getHeight());
    label.setJustificationType (juce::Justification::centredLeft);
    label.setColour (juce::Label::textColourId, box.findColour (juce::ComboBox::textColourId));
    label.setFont (laf.getComboBoxFont (box));
}

std::unique_ptr<juce::Drawable> drawableFromSvg (const juce::XmlElement& svg)
{
    return juce::Drawable::createFromSVG (svg);
}

std::unique_ptr<juce::Drawable> drawableFromImage (const juce::Image& image)
{
    if (! image.isValid())
        return nullptr;

    juce::DrawableImage wrapper;
    wrapper.setImage (image);
    return wrapper.createCopy();
}

} // namespace ombrixal::kitdrawing
