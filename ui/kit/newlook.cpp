// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/newlook.h"

namespace ombrixal
{

// Installs itself as the default look on construction, so components without a look of their own
// get their labels, linear sliders and knobs drawn here. The drawing methods keep no state and
// work only from their arguments. A knob's proportion becomes an angle in pointerAngle, which
// turns the knurled rim and, through pointerDotCorner, places the dot, so the two move together.
newlook::newlook()
{
    juce::LookAndFeel::setDefaultLookAndFeel (this);
}

// If another look has become the default since, it stays in place.
newlook::~newlook()
{
    // The framework holds the default weakly; make sure it lets go of this one at once.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void newlook::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // During editing the label's text editor shows the text, and drawing it here as well would
    // double it.
    if (label.isBeingEdited())
        return;

    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    const auto font = label.getFont();
    const auto area = label.getLocalBounds();

    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);
    // As many lines as fit the height, but at least one: 40 px with a 15 px font gives 2, and 10
    // px still gives 1.
    g.drawFittedText (label.getText(), area, label.getJustificationType(),
                      juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                      label.getMinimumHorizontalScale());
}

void newlook::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float, float,
                                juce::Slider::SliderStyle, juce::Slider& slider)
{
    const bool horizontal = slider.isHorizontal();
    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;
    const auto thickness = horizontal ? fh : fw;

    juce::Path track;
    if (horizontal)
        track.startNewSubPath (fx, fy + fh / 2.0f), track.lineTo (fx + fw, fy + fh / 2.0f);
    else
        track.startNewSubPath (fx + fw / 2.0f, fy + fh), track.lineTo (fx + fw / 2.0f, fy);

    g.setColour (juce::Colour (0xFF000000u));
    // A quarter of the slider's thickness, capped at 3 px: 8 px gives a 2 px track, 12 px or more
    // gives 3.
    g.strokePath (track, juce::PathStrokeType (juce::jmin (0.25f * thickness, 3.0f), juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));

    if (horizontal)
    {
        const auto cx = sliderPos, cy = fy + fh / 2.0f;
        // The thumb has a fixed size, is centred on sliderPos and takes the black still set from
        // the track.
        g.fillRoundedRectangle (cx - 18.0f, cy - 11.0f, 36.0f, 22.0f, 3.0f);
        return;
    }

    const auto cx = fx + fw / 2.0f;
    // Both gradient points share one x, so the shade changes only with height and stays at the
    // darker grey from 4 px below sliderPos.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF606060u), fw / 2.0f, sliderPos - 8.0f,
                                             juce::Colour (0xFF303030u), fw / 2.0f, sliderPos + 4.0f, false));
    g.fillRoundedRectangle (cx - 12.0f, sliderPos - 8.0f, 24.0f, 16.0f, 3.0f);
    g.setColour (juce::Colour (0xFFFF0000u));
    g.drawLine (cx - 0.2f * fw, sliderPos, cx + 0.2f * fw, sliderPos, 2.0f);
}

float newlook::pointerAngle (float proportion)
{
    // Proportion 0 gives -0.25 pi, 0.5 gives 0.5 pi and 1 gives 1.25 pi, a sweep of three quarters
    // of a turn.
    return (1.5f * proportion - 0.25f) * (float) juce::MathConstants<double>::pi;
}

juce::Point<float> newlook::pointerDotCorner (float w, float proportion)
{
    const auto a = pointerAngle (proportion);
    const auto d = 0.1f * w;
    const auto h = (w - d) / 2.0f;
    // Subtracting puts angle 0 at the left and 0.5 pi at the top, since y grows downwards. With w
    // = 100 and proportion 0.5, d is 10 and h is 45, so the corner is (45, 11) and the dot's
    // centre (50, 16), 34 above the knob's centre.
    return { h - 0.34f * w * std::cos (a), h - 0.34f * w * std::sin (a) };
}

void newlook::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float proportion, float, float,
                                juce::Slider&)
{
    const auto w = (float) width;
    const auto c = w / 2.0f;
    const auto a = pointerAngle (proportion);
    const auto black = juce::Colour (0xFF000000u);
    const auto pi = (float) juce::MathConstants<double>::pi;

    // Shadow, offset to the lower right.
    juce::ColourGradient shadow (black, 1.08f * c, 1.08f * c, black.withAlpha (0.0f), 0.2f * w, 0.2f * w, true);
    shadow.addColour (0.8, black);
    g.setGradientFill (shadow);
    // Centre 0.54 w plus radius 0.46 w comes to w, so the offset shadow just reaches the right and
    // bottom edges.
    g.fillEllipse (1.08f * c - 0.46f * w, 1.08f * c - 0.46f * w, 0.92f * w, 0.92f * w);

    g.setColour (black);
    g.drawEllipse (c - 0.45f * w, c - 0.45f * w, 0.9f * w, 0.9f * w, 0.02f * w);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF707070u), 0.34f * w, 0.34f * w,
                                             juce::Colour (0xFF505050u), 0.8f * w, 0.8f * w, true));
    g.fillEllipse (c - 0.4f * w, c - 0.4f * w, 0.8f * w, 0.8f * w);

    const juce::ColourGradient bevel (juce::Colour (0xFFC0C0C0u), 0.0f, 0.0f, black, w, w, false);
    g.setGradientFill (bevel);
    g.drawEllipse (c - 0.42f * w, c - 0.42f * w, 0.84f * w, 0.84f * w, 0.04f * w);

    juce::Path knurl;
    // Starting the star at the pointer's angle makes the teeth turn with the value; the half-turn
    // added is constant.
    knurl.addStar ({ c, c }, 42, 0.39f * w, 0.42f * w, a + pi);
    g.strokePath (knurl, juce::PathStrokeType (0.03f * w, juce::PathStrokeType::mitered, juce::PathStrokeType::square));

    const auto d = 0.1f * w;
    const auto corner = pointerDotCorner (w, proportion);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFFF8000u), corner.x, corner.y,
                                             juce::Colour (0xFFFFFFFFu), corner.x + 2.0f * d, corner.y + 2.0f * d, true));
    // Drawn after the body and rim, which would otherwise cover it.
    g.fillEllipse (corner.x, corner.y, d, d);
    g.setColour (juce::Colour (0xFF303030u));
    g.drawEllipse (corner.x, corner.y, d, d, 0.01f * w);
}

} // namespace ombrixal
