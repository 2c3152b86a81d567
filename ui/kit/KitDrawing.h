// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/kit/KitStyle.h"

namespace ombrixal::kitdrawing
{

/** The slim rotary arc: the V4 rotary look with a 2-pixel inset and line width at most 4. */
void drawSlimRotaryArc (juce::Graphics& g, int x, int y, int width, int height, float proportion,
                        float startAngle, float endAngle, juce::Slider& slider);

/** A thin rounded outline with a small filled triangle pointing down at the right. */
void drawOutlinedComboBox (juce::Graphics& g, int width, int height, juce::ComboBox& box);

/** The triangle's top y for a box of the given height: (int) ((height - 5) * 0.5). */
int comboTriangleTop (int height);

/** Places the combo text at (5, 0, width - 15, height), centred-left, in the box's text colour. */
void positionComboText (juce::ComboBox::LookAndFeelMethods& laf, juce::ComboBox& box, juce::Label& label);

/** Builds a drawable from an SVG document; null for a document that is not an svg element. */
std::unique_ptr<juce::Drawable> drawableFromSvg (const juce::XmlElement& svg);

/** Wraps an image in a drawable of the image's size; null for a null image. */
std::unique_ptr<juce::Drawable> drawableFromImage (const juce::Image& image);

} // namespace ombrixal::kitdrawing
