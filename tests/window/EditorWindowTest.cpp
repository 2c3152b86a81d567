// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/OmbrixalMivoAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/TestFolders.h"
#include "ui/editor/OmbrixalMivoAudioProcessorEditor.h"

#include <gtest/gtest.h>

namespace
{

bool haveDisplay()
{
    // The primary display is null when JUCE finds no screen, for example on a build machine
    // without a window system; the tests then skip instead of failing.
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

/** The plug-in's editor in a desktop window of its own, as a host shows it. */
struct EditorWindow
{
    explicit EditorWindow (OmbrixalMivoAudioProcessor& p)
        : editor (dynamic_cast<OmbrixalMivoAudioProcessorEditor*> (p.createEditor()))
    {
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
    }

    // The editor goes first, so the pump that follows can dispatch messages its closing left in
    // the queue. Resetting an already empty pointer does nothing, so a test may delete the editor
    // itself beforehand.
    ~EditorWindow() { editor.reset(); test::pumpMessages (20); }

    bool setUISize (int index, int width, int height)
    {
        // Combo box ids start at 1 because JUCE keeps 0 for "nothing selected", hence the + 1. The
        // synchronous notification runs the menu's handler before this call returns.
        editor->getPanel().getToolbar().uiSizeMenu.setSelectedId (index + 1, juce::sendNotificationSync);
        // The native window can follow the component's size late, so both must reach the target.
        // False means that three seconds passed without a match.
        return test::pumpMessagesUntil ([&] {
            auto* peer = editor->getPeer();
            return peer != nullptr && editor->getWidth() == width && editor->getHeight() == height
                   && peer->getBounds().getWidth() == width && peer->getBounds().getHeight() == height;
        }, 3000);
    }

    /** A mouse event on the window's peer at a point of the panel's base coordinates. */
    void mouse (juce::Point<int> panelPoint, juce::ModifierKeys buttons)
    {
        auto* peer = editor->getPeer();
        // Going through getLocalPoint takes the panel's position and any scaling into account, so
        // callers can give the same base coordinates at different UI sizes.
        const auto local = editor->getLocalPoint (&editor->getPanel(), panelPoint).toFloat();
        // The modifiers state which buttons are down now: passing the left button presses it, and
        // passing none moves the pointer or releases the button.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, local, buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    }

    juce::File saveScreenshot (const juce::String& name)
    {
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        const auto file = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                              .getSiblingFile ("screenshots").getChildFile (name + ".png");
        file.getParentDirectory().createDirectory();
        // A FileOutputStream starts at the end of an existing file, so an older screenshot must be
        // deleted or the new PNG would be appended to it.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
        return file;
    }

    // Owned here: createEditor hands its caller an editor that the caller has to delete.
    std::unique_ptr<OmbrixalMivoAudioProcessorEditor> editor;
};

} // namespace

TEST (EditorWindow, OpensAtEachSizeSwitchesPagesAndSavesScreenshots)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    test::TemporaryRoot root;
    OmbrixalMivoAudioProcessor processor;

    // The second round opens a new editor on the same processor, so it also exercises whatever
    // state the first editor left behind when it closed.
    for (int round = 0; round < 2; ++round)   // close and reopen
    {
        EditorWindow window (processor);
        ASSERT_TRUE (test::pumpMessagesUntil ([&] { return window.editor->isShowing(); }));
        test::pumpMessages (50);

        ASSERT_TRUE (window.setUISize (0, 795, 375));
        ASSERT_TRUE (window.setUISize (10, 3180, 1500));
        // The three sizes are half, double and exactly the base size. Ending on 1590 x 750 makes
        // the screenshots below come out at base size.
        ASSERT_TRUE (window.setUISize (5, 1590, 750));

        auto& panel = window.editor->getPanel();
        test::pumpMessages (50);
        if (round == 0)
        {
            EXPECT_TRUE (window.saveScreenshot ("editor-main").existsAsFile());
        }

        // Through the window: a click on the page toggle.
        window.mouse ({ 910, 37 }, juce::ModifierKeys::leftButtonModifier);
        // The same point without buttons is the release that completes the click.
        window.mouse ({ 910, 37 }, {});
        ASSERT_TRUE (test::pumpMessagesUntil ([&] { return panel.getAdvancePage().isVisible(); }));
        EXPECT_FALSE (panel.getMainPage().isVisible());
        test::pumpMessages (50);
        if (round == 0)
        {
            EXPECT_TRUE (window.saveScreenshot ("editor-advance").existsAsFile());
        }
    }
}

TEST (EditorWindow, PressingAKeyThroughThePeerPlaysTheNote)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    test::TemporaryRoot root;
    OmbrixalMivoAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    EditorWindow window (processor);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return window.editor->isShowing(); }));
    test::pumpMessages (50);

    auto& panel = window.editor->getPanel();
    auto& keyboard = panel.getKeyboard();
    const auto keyArea = keyboard.getRectangleForKey (60).toNearestInt();
    const auto keyInPanel = panel.getLocalArea (&keyboard, keyArea);
    // Twenty pixels above the bottom edge lies below the black keys, so the press lands on white
    // key 60 and not on a neighbour.
    const auto pressPoint = juce::Point<int> (keyInPanel.getCentreX(), keyInPanel.getBottom() - 20);

    const auto before = keyboard.createComponentSnapshot (keyArea);
    // A move without buttons first brings the pointer over the key, so that the press arrives on a
    // component the mouse has already entered.
    window.mouse (pressPoint, {});
    window.mouse (pressPoint, juce::ModifierKeys::leftButtonModifier);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return processor.getKeyboardState().isNoteOn (1, 60); }));

    // The block's MIDI carries the note, and the key is drawn pressed.
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    // The MIDI buffer goes in empty, so a note-on found afterwards was added during processBlock.
    processor.processBlock (block, midi);
    bool found = false;
    for (const auto metadata : midi)
        found = found || (metadata.getMessage().isNoteOn() && metadata.getMessage().getNoteNumber() == 60);
    EXPECT_TRUE (found);

    keyboard.repaint();
    const auto during = keyboard.createComponentSnapshot (keyArea);
    int changed = 0;
    // Both snapshots cover the same area, so equal coordinates compare the same spot of the key. A
    // coarse grid is enough, since one differing sample passes the check.
    for (int y = 0; y < keyArea.getHeight(); y += 4)
        for (int x = 0; x < keyArea.getWidth(); x += 2)
            changed += before.getPixelAt (x, y) != during.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (changed, 0);

    window.mouse (pressPoint, {});
    EXPECT_TRUE (test::pumpMessagesUntil ([&] { return ! processor.getKeyboardState().isNoteOn (1, 60); }));
}

TEST (EditorWindow, DeletingThePluginWithTheEditorOpen)
{
    if (! haveDisplay())
        GTEST_SKIP() << "no display";

    test::TemporaryRoot root;
    auto processor = std::make_unique<OmbrixalMivoAudioProcessor>();
    auto window = std::make_unique<EditorWindow> (*processor);
    ASSERT_TRUE (test::pumpMessagesUntil ([&] { return window->editor->isShowing(); }));
    test::pumpMessages (50);
    // A host deletes the editor, then the processor, with no message in between.
    window->editor.reset();
    processor.reset();
    // The EditorWindow destructor still pumps messages, so callbacks left in the queue run now,
    // with editor and processor both deleted. Reaching the next line without a crash is the test.
    window.reset();
    SUCCEED();
}
