// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PreferenceManager.h"
#include "core/PresetManager.h"
#include "support/MessagePump.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
const juce::String saveFailureText = "Unable to save preset to the chosen location. This may be a permissions problem. "
                                     "Please check permissions on the chosen location.";

/** Writes a preset file whose "Marker" child names it, so a load shows which file arrived. */
juce::File writePreset (const juce::File& file, const juce::String& marker, const juce::String& tag = "Ombrixal",
                        const char* product = "Ombrixal Mivo", const juce::String& version = "1.0.0")
{
    juce::XmlElement root (tag);

    // Passing null leaves the attribute out completely, which is a different case from a wrong
    // product name.
    if (product != nullptr)
        root.setAttribute ("product", product);

    root.setAttribute ("version", version);
    root.createNewChildElement ("Marker")->addTextElement (marker);
    // The target may lie in a subfolder that does not exist yet, such as sub/0.ozv.
    file.getParentDirectory().createDirectory();
    root.writeTo (file);
    return file;
}

/** Appends its name to a shared log on every load and adds an element named after itself on save. */
struct RecordingListener : ombrixal::PresetManagerListener
{
    RecordingListener (const juce::String& listenerName, juce::StringArray& sharedLog) : name (listenerName), log (sharedLog) {}

    void loadState (const juce::XmlElement* state, bool isHostState) override
    {
        log.add (name);
        // A null state is recorded as its own text, to tell it apart from a state without a Marker
        // child, which gives an empty text.
        lastMarker = state != nullptr ? state->getChildElementAllSubText ("Marker", {}) : juce::String ("null");
        // Stays true once a load was marked as host state, so one check at the end covers all
        // loads before it.
        sawHostState = sawHostState || isHostState;

        // Called last, so the log and the marker are already set when a test removes listeners
        // from here.
        if (onLoad)
            onLoad();
    }

    // The order of these children in a saved file shows the order in which the listeners were
    // called.
    void saveState (juce::XmlElement* state, bool) override { state->createNewChildElement (name); }

    juce::String name;
    juce::StringArray& log;
    juce::String lastMarker;
    bool sawHostState = false;
    std::function<void()> onLoad;
};

struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

class PresetManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { start(); }

    /** A fresh pair of managers over the same folders and settings file, like a new plug-in instance. */
    void start()
    {
        // The first call comes from SetUp, when there is no manager yet. Later calls must take the
        // counter off the old manager before it is destroyed.
        if (presets != nullptr)
            presets->removeChangeListener (&changes);

        // This manager was constructed with a reference to the preferences, so it has to go before
        // they are replaced.
        presets.reset();
        preferences = std::make_unique<ombrixal::PreferenceManager> (info);
        presets = std::make_unique<ombrixal::PresetManager> (info, *preferences);
        // Failures are collected as title and message in one text, so a test can count and compare
        // them.
        presets->setFailureReporter ([this] (const juce::String& title, const juce::String& message)
                                     { failures.add (title + ": " + message); });
        presets->addChangeListener (&changes);
        // Delivers messages left over from construction and then drops them, so each test counts
        // from 0.
        test::pumpMessages (5);
        changes.count = 0;
    }

    // The counter is declared after presets and is therefore destroyed before it, so it must be
    // unregistered here.
    void TearDown() override { presets->removeChangeListener (&changes); }

    int changeMessages()
    {
        // Change messages arrive through the message loop, so it has to run before the count is
        // read. Reading also resets the count, so each call reports only what came since the last
        // one.
        test::pumpMessages (20);
        return std::exchange (changes.count, 0);
    }

    juce::File factory() const { return root.presets().getChildFile ("Factory"); }
    juce::File user() const    { return root.presets().getChildFile ("User"); }

    test::TemporaryRoot root;
    ombrixal::PluginInfo info { "Ombrixal Mivo", "1.0.0", "E Piano - Virgo" };
    std::unique_ptr<ombrixal::PreferenceManager> preferences;
    std::unique_ptr<ombrixal::PresetManager> presets;
    ChangeCounter changes;
    juce::StringArray failures;
    juce::StringArray log;
};
} // namespace

TEST_F (PresetManagerTest, FirstStartCreatesTheFoldersAndNamesTheDefaultPresetWithoutApplyingIt)
{
    EXPECT_TRUE (factory().isDirectory());
    EXPECT_TRUE (user().isDirectory());
    EXPECT_EQ (presets->getPresetsFolder(), root.presets());
    EXPECT_EQ (presets->getCurrentPresetFile(), factory().getChildFile ("E Piano - Virgo.ozv"));
    EXPECT_EQ (presets->getCurrentPresetName(), "E Piano - Virgo");

    // The current preset is named but its file is missing, so adding a listener has nothing to
    // apply yet.
    RecordingListener core ("core", log);
    presets->addListener (&core);
    EXPECT_TRUE (log.isEmpty()) << "no preset is applied until a valid default preset file exists";

    writePreset (factory().getChildFile ("E Piano - Virgo.ozv"), "virgo");
    RecordingListener processor ("processor", log);
    presets->addListener (&processor);
    // Adding a listener applies the current preset to everyone registered, not only to the new
    // one. The last one added runs first, so processor comes before core.
    EXPECT_EQ (log.joinIntoString (","), "processor,core");
    EXPECT_EQ (core.lastMarker, "virgo");
    EXPECT_FALSE (core.sawHostState);
    presets->removeListener (&processor);
    presets->removeListener (&core);
}

TEST_F (PresetManagerTest, InvalidFilesAreIgnoredAndAnotherVersionIsApplied)
{
    struct Case
    {
        const char* what;
        std::function<juce::File (const juce::File&)> make;
    };

    // Each function prepares one kind of unusable path and returns it. The case text also serves
    // as the file name, so the cases do not disturb each other.
    const Case cases[] = {
        { "root differs only in letter case", [] (const juce::File& f) { return writePreset (f, "x", "ombrixal"); } },
        { "product missing", [] (const juce::File& f) { return writePreset (f, "x", "Ombrixal", nullptr); } },
        { "another product", [] (const juce::File& f) { return writePreset (f, "x", "Ombrixal", "Ombrixal Other"); } },
        { "product in other case", [] (const juce::File& f) { return writePreset (f, "x", "Ombrixal", "ombrixal mivo"); } },
        { "not XML", [] (const juce::File& f) { f.replaceWithText ("this is < not xml"); return f; } },
        { "empty file", [] (const juce::File& f) { f.create(); return f; } },
        { "a folder", [] (const juce::File& f) { f.createDirectory(); return f; } },
        { "missing file", [] (const juce::File& f) { return f; } },
    };

    RecordingListener listener ("listener", log);
    presets->addListener (&listener);
    const auto before = presets->getCurrentPresetFile();
    // Called only to empty the counter before the loop.
    changeMessages();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = c.make (user().getChildFile (juce::String (c.what) + ".ozv"));
        presets->loadPreset (file);
        // A refused file leaves no trace at all: no listener call, no new current preset and no
        // change message.
        EXPECT_TRUE (log.isEmpty());
        EXPECT_EQ (presets->getCurrentPresetFile(), before);
        EXPECT_EQ (changeMessages(), 0);
    }

    // Only the root name and the product have to match. Version 9.4.2 is loaded although the
    // plug-in is 1.0.0.
    const auto other = writePreset (user().getChildFile ("Later.ozv"), "later", "Ombrixal", "Ombrixal Mivo", "9.4.2");
    presets->loadPreset (other);
    EXPECT_EQ (log.joinIntoString (","), "listener");
    EXPECT_EQ (listener.lastMarker, "later");
    EXPECT_EQ (presets->getCurrentPresetFile(), other);
    EXPECT_EQ (changeMessages(), 1);
    presets->removeListener (&listener);
}

TEST_F (PresetManagerTest, SteppingWalksTheFolderIgnoringCaseAndSkipsOtherFiles)
{
    // Sorted ignoring case, exact order as tie-break: .hidden, a, B, b, C.OZV.
    const auto folder = user();
    // Each file carries its own name as marker, so the listener shows which one was loaded. B.ozv
    // and b.ozv have to exist side by side here.
    for (auto* name : { "a.ozv", "B.ozv", "b.ozv", "C.OZV", ".hidden.ozv" })
        writePreset (folder.getChildFile (name), name);

    // These three must never be reached: another extension, a preset in a subfolder, and a folder
    // with a preset's extension.
    writePreset (folder.getChildFile ("notes.txt"), "notes.txt");
    writePreset (folder.getChildFile ("sub").getChildFile ("0.ozv"), "sub/0.ozv");
    folder.getChildFile ("A folder.ozv").createDirectory();

    struct Case
    {
        const char* current;
        int direction;
        const char* expected;
    };

    // Direction 0 goes forward and 1 goes back, and both wrap: C.OZV steps on to .hidden.ozv, and
    // back again. Direction 2 loads the current file once more.
    const Case cases[] = {
        { "a.ozv", 0, "B.ozv" },       { "B.ozv", 0, "b.ozv" },      { "b.ozv", 0, "C.OZV" },
        { "C.OZV", 0, ".hidden.ozv" }, { ".hidden.ozv", 1, "C.OZV" }, { "b.ozv", 1, "B.ozv" },
        { "b.ozv", 2, "b.ozv" },       { "A.OZV", 0, "B.ozv" },       // no exact match: found ignoring case
    };

    RecordingListener listener ("listener", log);
    presets->addListener (&listener);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.current) + " direction " + juce::String (c.direction));
        // This makes the file current without loading it, so the single log entry below comes from
        // the step.
        presets->setCurrentPresetFile (folder.getChildFile (c.current).getFullPathName());
        log.clear();
        presets->stepPreset (c.direction);
        EXPECT_EQ (log.size(), 1);
        EXPECT_EQ (listener.lastMarker, c.expected);
        EXPECT_EQ (presets->getCurrentPresetFile(), folder.getChildFile (c.expected));
    }

    presets->removeListener (&listener);
}

TEST_F (PresetManagerTest, SteppingFromAMissingFileOrOntoAnInvalidOneChangesNothing)
{
    RecordingListener listener ("listener", log);
    presets->addListener (&listener);

    const auto a = writePreset (user().getChildFile ("a.ozv"), "a");
    const auto gone = writePreset (user().getChildFile ("gone.ozv"), "gone");
    // The file is loaded before it is deleted, so the manager holds a current preset that its
    // folder no longer contains.
    presets->loadPreset (gone);
    gone.deleteFile();
    changeMessages();
    log.clear();

    presets->stepPreset (0);
    EXPECT_TRUE (log.isEmpty());
    EXPECT_EQ (presets->getCurrentPresetFile(), gone);
    EXPECT_EQ (changeMessages(), 0);

    // An invalid next file: the current preset stays, so the next step targets it again.
    user().getChildFile ("b.ozv").replaceWithText ("broken");
    presets->loadPreset (a);
    log.clear();
    presets->stepPreset (0);
    presets->stepPreset (0);
    EXPECT_TRUE (log.isEmpty());
    EXPECT_EQ (presets->getCurrentPresetFile(), a);

    // Alone in its folder, a file steps onto itself.
    const auto alone = writePreset (factory().getChildFile ("Alone.ozv"), "alone");
    presets->loadPreset (alone);
    log.clear();
    presets->stepPreset (1);
    // Stepping onto itself is still a full load, so the listener is called once.
    EXPECT_EQ (log.size(), 1);
    EXPECT_EQ (presets->getCurrentPresetFile(), alone);
    presets->removeListener (&listener);
}

TEST_F (PresetManagerTest, TheCurrentPresetAsDefaultIsWhereAFreshInstanceStarts)
{
    writePreset (factory().getChildFile ("E Piano - Virgo.ozv"), "virgo");
    const auto mine = writePreset (user().getChildFile ("Mine.ozv"), "mine");
    presets->loadPreset (mine);
    presets->setCurrentPresetAsDefault();
    EXPECT_EQ (preferences->getString ("DefaultPreset", {}), mine.getFullPathName());

    // Both managers are replaced, so the default can only come from the settings file. The new
    // manager has no listeners, and adding one applies the preset.
    start();
    EXPECT_EQ (presets->getCurrentPresetFile(), mine);
    RecordingListener listener ("listener", log);
    presets->addListener (&listener);
    EXPECT_EQ (listener.lastMarker, "mine");

    presets->loadFactoryResetPreset();   // not installed here: nothing happens
    EXPECT_EQ (presets->getCurrentPresetFile(), mine);
    // The file is looked for when the call is made, so it works as soon as it exists, without a
    // new start.
    writePreset (factory().getChildFile ("Factory Reset.ozv"), "reset");
    presets->loadFactoryResetPreset();
    EXPECT_EQ (listener.lastMarker, "reset");

    // The default is still mine, although the reset preset is current at this point.
    presets->loadDefaultPreset();
    EXPECT_EQ (listener.lastMarker, "mine");
    EXPECT_EQ (presets->getCurrentPresetFile(), mine);
    presets->removeListener (&listener);
}

TEST_F (PresetManagerTest, ADefaultPresetThatCannotLoadKeepsThePreviousCurrentPreset)
{
    writePreset (factory().getChildFile ("E Piano - Virgo.ozv"), "virgo");
    const auto other = writePreset (user().getChildFile ("Other.ozv"), "other");
    RecordingListener listener ("listener", log);
    presets->addListener (&listener);

    // One full path without a file, and two paths that are not full although Other.ozv exists in
    // the user folder.
    for (const auto& defaultPreset : juce::StringArray { user().getChildFile ("Missing.ozv").getFullPathName(),
                                              "Other.ozv", "~/Other.ozv" })
    {
        SCOPED_TRACE (defaultPreset);
        // Written straight to the preferences, because setCurrentPresetAsDefault would store the
        // path of the current preset.
        preferences->setString ("DefaultPreset", defaultPreset);
        presets->loadPreset (other);
        changeMessages();
        log.clear();

        presets->loadDefaultPreset();
        EXPECT_TRUE (log.isEmpty());
        EXPECT_EQ (presets->getCurrentPresetFile(), other);
        EXPECT_EQ (changeMessages(), 0);
    }

    // A relative "DefaultPreset" is ignored at start-up too: the factory default stays current.
    start();
    // The setting still holds the last value of the loop, the home path, and it must not become
    // the current preset.
    EXPECT_EQ (presets->getCurrentPresetName(), "E Piano - Virgo");
    presets->removeListener (&listener);
}

TEST_F (PresetManagerTest, SetCurrentPresetFileTakesOnlyFullPathsAndLoadsNothing)
{
    RecordingListener listener ("listener", log);
    presets->addListener (&listener);
    const auto before = presets->getCurrentPresetFile();

    for (auto* path : { "", "relative.ozv", "~/home.ozv", "./here.ozv" })
        presets->setCurrentPresetFile (path);

    EXPECT_EQ (presets->getCurrentPresetFile(), before);
    EXPECT_EQ (changeMessages(), 0);

    const auto elsewhere = root.getRoot().getChildFile ("nowhere/Not There.ozv");
    presets->setCurrentPresetFile (elsewhere.getFullPathName());
    // Neither the file nor its folder exists, yet the path is taken. The name is the file name
    // without its extension, and the change is announced once without a load.
    EXPECT_EQ (presets->getCurrentPresetFile(), elsewhere);
    EXPECT_EQ (presets->getCurrentPresetName(), "Not There");
    EXPECT_EQ (changeMessages(), 1);
    EXPECT_TRUE (log.isEmpty());
    presets->removeListener (&listener);
}

TEST_F (PresetManagerTest, AFailedSaveIsReportedAndKeepsTheCurrentPreset)
{
    const auto before = presets->getCurrentPresetFile();

    // The parent folder is missing, and saving must report that instead of creating it.
    presets->savePreset (root.getRoot().getChildFile ("no such folder/x.ozv"));
    presets->savePreset (user());   // a folder, even an empty one, is left alone

    ASSERT_EQ (failures.size(), 2);
    EXPECT_EQ (failures[0], "Ombrixal Mivo: " + saveFailureText);
    EXPECT_EQ (presets->getCurrentPresetFile(), before);
    EXPECT_TRUE (user().isDirectory());
    EXPECT_EQ (changeMessages(), 0);

    const auto saved = user().getChildFile ("Saved.ozv");
    presets->savePreset (saved);
    // A successful save reports nothing, so the count stays at 2. The saved file becomes the
    // current preset.
    EXPECT_EQ (failures.size(), 2);
    EXPECT_EQ (presets->getCurrentPresetFile(), saved);
    EXPECT_EQ (changeMessages(), 1);
}

TEST_F (PresetManagerTest, ListenersRunLastFirstAndMayRemoveThemselvesDuringTheCall)
{
    const auto file = writePreset (user().getChildFile ("a.ozv"), "a");
    RecordingListener a ("a", log), b ("b", log), c ("c", log);

    presets->addListener (nullptr);
    presets->addListener (&a);
    presets->addListener (&b);
    presets->addListener (&c);
    // Gives the manager a valid current preset. Without it, adding a again below would have
    // nothing to apply.
    presets->loadPreset (file);
    log.clear();

    presets->addListener (&a);   // already there: keeps one entry, applies to every listener again
    EXPECT_EQ (log.joinIntoString (","), "c,b,a");
    log.clear();

    presets->loadPreset (file);
    EXPECT_EQ (log.joinIntoString (","), "c,b,a");

    presets->savePreset (user().getChildFile ("order.ozv"));
    const auto saved = juce::parseXML (user().getChildFile ("order.ozv"));
    ASSERT_NE (saved, nullptr);
    // Saving follows the same order as loading, so the child of c is first, that of b second and
    // that of a third.
    EXPECT_EQ (saved->getChildElement (0)->getTagName(), "c");
    EXPECT_EQ (saved->getChildElement (2)->getTagName(), "a");

    c.onLoad = [&] { presets->removeListener (&c); };
    // b removes a before its turn, so a is skipped in the same round and the log ends after b.
    b.onLoad = [&] { presets->removeListener (&a); presets->removeListener (&b); };
    log.clear();
    presets->loadPreset (file);
    EXPECT_EQ (log.joinIntoString (","), "c,b");

    log.clear();
    // No listener is left, and loading must cope with the empty list.
    presets->loadPreset (file);
    EXPECT_TRUE (log.isEmpty());
}
