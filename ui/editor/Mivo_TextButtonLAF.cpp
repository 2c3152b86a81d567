// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/Mivo_TextButtonLAF.h"

#include "ui/editor/MivoFonts.h"
#include "ui/kit/KitDrawing.h"

namespace mivo
{

// Draws a text button as a stretched image, a scaled drawable or a plain square box with text. The
// framework paints a TextButton in two steps, drawButtonBackground and then drawButtonText; in the
// picture modes the first step draws nothing and the second draws the picture in place of the
// text. Image mode is tested before drawable mode, so it wins when both flags are set.
// recolourDrawables stands apart from the class because the combo box look uses it too, and both
// looks call it on every paint before drawing.
void recolourDrawables (const juce::Component& component, std::initializer_list<juce::Drawable*> drawables)
{
    // isColourSpecified looks only at the component's own table. Without this test findColour
    // would go on to the look-and-feel, where an unknown id comes back as black.
    if (! component.isColourSpecified (0) || ! component.isColourSpecified (1))
        return;

    const auto from = component.findColour (0);
    const auto to = component.findColour (1);

    // Runs again at each paint, yet normally changes something only once: with black as colour 0
    // and red as colour 1, the first pass turns black to red and the next finds no black left. To
    // recolour later, colour 0 has to name the colour the drawables hold by then.
    for (auto* drawable : drawables)
        if (drawable != nullptr)
            drawable->replaceColour (from, to);
}

Mivo_TextButtonLAF::Mivo_TextButtonLAF() = default;

Mivo_TextButtonLAF::~Mivo_TextButtonLAF()
{
    normalDrawable.reset();
    downDrawable.reset();
    overDrawable.reset();
}

void Mivo_TextButtonLAF::setImages (const juce::Image& normal, const juce::Image& down, const juce::Image& over)
{
    useImages = true;
    normalImage = normal;
    downImage = down;
    overImage = over;
}

void Mivo_TextButtonLAF::setDrawables (const juce::XmlElement& normal, const juce::XmlElement& down,
                                       const juce::XmlElement& over)
{
    useDrawables = true;
    // Image mode left on would keep hiding the drawables, since drawButtonText tests it first.
    useImages = false;
    normalDrawable = ombrixal::kitdrawing::drawableFromSvg (normal);
    downDrawable = ombrixal::kitdrawing::drawableFromSvg (down);
    overDrawable = ombrixal::kitdrawing::drawableFromSvg (over);
}

void Mivo_TextButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                               bool isHighlighted, bool isDown)
{
    if (useImages || useDrawables)
        return;

    // The framework's V4 background, square, over the whole button, with a 3-pixel outline.
    const auto bounds = button.getLocalBounds().toFloat();

    auto baseColour = backgroundColour.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                                      .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);

    // Pressed takes the stronger shift of 0.2 even when the button is also highlighted.
    // contrasting moves the colour towards black or white, whichever stands out from it.
    if (isDown || isHighlighted)
        baseColour = baseColour.contrasting (isDown ? 0.2f : 0.05f);

    g.setColour (baseColour);

    const auto outline = button.findColour (juce::ComboBox::outlineColourId);

    // With a corner radius of 0 both branches give the same square box. The outline is centred on
    // the bounds, so 1.5 of its 3 pixels fall inside the button.
    if (button.isConnectedOnLeft() || button.isConnectedOnRight()
        || button.isConnectedOnTop() || button.isConnectedOnBottom())
    {
        juce::Path path;
        path.addRectangle (bounds);
        g.fillPath (path);
        g.setColour (outline);
        g.strokePath (path, juce::PathStrokeType (3.0f));
    }
    else
    {
        g.fillRoundedRectangle (bounds, 0.0f);
        g.setColour (outline);
        g.drawRoundedRectangle (bounds, 0.0f, 3.0f);
    }
}

juce::Font Mivo_TextButtonLAF::getTextButtonFont (juce::TextButton&, int)
{
    return getHeaderFont();
}

void Mivo_TextButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool isHighlighted, bool isDown)
{
    const auto area = juce::Rectangle<int> (button.getWidth(), button.getHeight());

    if (useImages)
    {
        // There is no fallback between states: an invalid hover image leaves the button blank
        // while it is hovered.
        const auto& image = isDown ? downImage : (isHighlighted ? overImage : normalImage);
        if (image.isValid())
            ombrixal::kitdrawing::drawImage (g, image, { 0, 0, area.getWidth(), area.getHeight() }, image.getBounds());
        return;
    }

    if (useDrawables)
    {
        recolourDrawables (button, { normalDrawable.get(), downDrawable.get(), overDrawable.get() });

        // A slot whose document was not an svg element draws nothing.
        if (const auto* drawable = (isDown ? downDrawable : (isHighlighted ? overDrawable : normalDrawable)).get())
            ombrixal::kitdrawing::drawDrawableWithin (g, *drawable, area.toFloat(), juce::RectanglePlacement::fillDestination);
        return;
    }

    // The base version asks getTextButtonFont for its font, which is how the header font reaches
    // the text.
    juce::LookAndFeel_V2::drawButtonText (g, button, isHighlighted, isDown);
}

} // namespace mivo
