// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PreferenceManager.h"
#include "support/MessagePump.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
const ombrixal::PluginInfo info { "Ombrixal Mivo", "1.0.0", "E Piano - Virgo" };

struct RecordingListener : ombrixal::IPreferenceManagerListener
{
    RecordingListener (const juce::String& listenerName, juce::StringArray& sharedLog) : name (listenerName), log (sharedLog) {}

    void preferencesChanged() override
    {
        log.add (name);

        // Runs after the name is logged, so a listener that removes itself here still counts as
        // called.
        if (onChange)
            onChange();
    }

    juce::String name;
    juce::StringArray& log;
    std::function<void()> onChange;
};

// The tests compare the file as text, so line ends and the blank line after the declaration are
// part of what is expected.
juce::String settingsWith (const juce::String& values)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n" + values + "</PROPERTIES>\r\n";
}

// The value is inserted as it is, so special characters must be passed in already escaped.
juce::String entry (const juce::String& name, const juce::String& value)
{
    return "  <VALUE name=\"" + name + "\" val=\"" + value + "\"/>\r\n";
}
} // namespace

TEST (PreferenceManager, WithoutAFileReadsFallbacksAndTheFirstChangeWritesTheFile)
{
    test::TemporaryRoot root;
    ombrixal::PreferenceManager preferences (info);
    EXPECT_EQ (preferences.getSettingsFile(), root.settings());

    EXPECT_EQ (preferences.getDouble ("GlobalUISize", 100.0), 100.0);
    EXPECT_EQ (preferences.getString ("DefaultPreset", "fallback"), "fallback");
    // Reading alone must not create the file.
    EXPECT_FALSE (root.settings().exists());

    preferences.setDouble ("GlobalUISize", 120.0);
    EXPECT_EQ (root.settings().loadFileAsString(), settingsWith (entry ("GlobalUISize", "120.0")));

    preferences.setString ("DefaultPreset", "/presets/a & b.ozv");
    preferences.setDouble ("VelocityCurve", 0.123456789);
    // Each setter writes at once, and entries stay in the order in which they were first set. The
    // ampersand is escaped in the file.
    EXPECT_EQ (root.settings().loadFileAsString(),
               settingsWith (entry ("GlobalUISize", "120.0") + entry ("DefaultPreset", "/presets/a &amp; b.ozv")
                             + entry ("VelocityCurve", "0.123456789")));

    // Key names are case-sensitive; a text that is no number reads as 0.
    EXPECT_EQ (preferences.getDouble ("globaluisize", 7.0), 7.0);
    EXPECT_EQ (preferences.getDouble ("DefaultPreset", 7.0), 0.0);
    EXPECT_EQ (preferences.getDouble ("VelocityCurve", 0.5), 0.123456789);
}

TEST (PreferenceManager, SettingTheSameValueAgainNeitherWritesNorNotifies)
{
    test::TemporaryRoot root;
    ombrixal::PreferenceManager preferences (info);
    juce::StringArray log;
    RecordingListener listener ("toolbar", log);
    preferences.addListener (&listener);

    preferences.setDouble ("GlobalUISize", 80.0);
    test::pumpMessages();
    EXPECT_EQ (log.size(), 1);

    // A rewrite right after the first one might leave the same file time. Moving the time back an
    // hour makes any new write visible.
    const auto past = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    ASSERT_TRUE (root.settings().setLastModificationTime (past));
    // The time is read back because a file system may store it less precisely than it was given.
    const auto written = root.settings().getLastModificationTime();

    preferences.setDouble ("GlobalUISize", 80.0);
    test::pumpMessages();
    EXPECT_EQ (root.settings().getLastModificationTime(), written);
    EXPECT_EQ (log.size(), 1);
    preferences.removeListener (&listener);
}

TEST (PreferenceManager, AnUnparsableFileReadsFallbacksAndStaysByteIdentical)
{
    test::TemporaryRoot root;
    const juce::String broken = "<PROPERTIES><VALUE name=\"GlobalUISize\" val=\"120\"";

    {
        // This object is destroyed while the file is still broken, so the check after the block
        // also covers what closing does.
        ombrixal::PreferenceManager preferences (info);
        preferences.setString ("DefaultPreset", "/presets/a.ozv");   // in memory, then the file breaks
        root.settings().replaceWithText (broken);

        // Although a preset path is held in memory, both reads must give the fallback while the
        // file cannot be parsed.
        EXPECT_EQ (preferences.getDouble ("GlobalUISize", 100.0), 100.0);
        EXPECT_EQ (preferences.getString ("DefaultPreset", "fallback"), "fallback");
        preferences.setString ("DefaultPreset", "/presets/b.ozv");
        preferences.setDouble ("GlobalUISize", 60.0);
        EXPECT_EQ (root.settings().loadFileAsString(), broken);
    }

    EXPECT_EQ (root.settings().loadFileAsString(), broken) << "closing must not write over it";

    // Mended by hand, it reads again.
    root.settings().replaceWithText (settingsWith (entry ("GlobalUISize", "140")));
    ombrixal::PreferenceManager preferences (info);
    EXPECT_EQ (preferences.getDouble ("GlobalUISize", 100.0), 140.0);
}

TEST (PreferenceManager, NumbersThatAreNotFiniteOrAreHugeReadAsTheFallback)
{
    struct Case
    {
        const char* stored;
        double expected;
    };

    // 1e300 and -1e12 are finite but count as too large. abc gives 0 and not 100, since the
    // fallback is not used for an entry that merely holds no number. -20 passes unchanged, so no
    // window size limits apply at this level.
    const Case cases[] = { { "nan", 100.0 }, { "inf", 100.0 },  { "-inf", 100.0 }, { "1e300", 100.0 },
                           { "-1e12", 100.0 }, { "130", 130.0 }, { "-20", -20.0 },  { "abc", 0.0 } };

    test::TemporaryRoot root;
    ombrixal::PreferenceManager preferences (info);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        root.settings().getParentDirectory().createDirectory();
        root.settings().replaceWithText (settingsWith (entry ("GlobalUISize", c.stored)));
        // The same object reads each case, so it must notice that the file was replaced from
        // outside.
        EXPECT_EQ (preferences.getDouble ("GlobalUISize", 100.0), c.expected);
    }
}

TEST (PreferenceManager, TwoInstancesKeepEachOthersDefaultPreset)
{
    test::TemporaryRoot root;
    ombrixal::PreferenceManager first (info), second (info);

    first.setString ("DefaultPreset", "/presets/first.ozv");
    EXPECT_EQ (second.getString ("DefaultPreset", {}), "/presets/first.ozv");   // second now holds it in memory

    first.setString ("DefaultPreset", "/presets/newer.ozv");
    second.setDouble ("GlobalUISize", 120.0);   // must not write its older "DefaultPreset" back
    EXPECT_EQ (first.getString ("DefaultPreset", {}), "/presets/newer.ozv");

    second.setString ("DefaultPreset", "/presets/second.ozv");
    first.setDouble ("VelocityCurve", 0.25);
    EXPECT_EQ (second.getString ("DefaultPreset", {}), "/presets/second.ozv");
    EXPECT_EQ (first.getDouble ("GlobalUISize", 100.0), 120.0);
    // Every entry holds its newest value, whichever instance wrote it. The position comes from the
    // first write: replacing DefaultPreset later did not move it behind the others.
    EXPECT_EQ (root.settings().loadFileAsString(),
               settingsWith (entry ("DefaultPreset", "/presets/second.ozv") + entry ("GlobalUISize", "120.0")
                             + entry ("VelocityCurve", "0.25")));
}

TEST (PreferenceManager, ListenersRunLastFirstAndMayRemoveThemselvesDuringTheCall)
{
    test::TemporaryRoot root;
    ombrixal::PreferenceManager preferences (info);
    juce::StringArray log;
    RecordingListener a ("a", log), b ("b", log), c ("c", log);

    // A null listener is ignored, and adding a twice leaves one entry in its old place, so the log
    // below shows it once and last.
    preferences.addListener (nullptr);
    for (auto* listener : { &a, &b, &c, &a })
        preferences.addListener (listener);

    // b leaves the list in the middle of a notification, and a, which comes after it, must still
    // be called.
    b.onChange = [&] { preferences.removeListener (&b); };
    preferences.setDouble ("VelocityCurve", 0.1);
    test::pumpMessages();
    EXPECT_EQ (log.joinIntoString (","), "c,b,a");

    // b is already gone. c runs first and also removes a before its turn, so a must not be called
    // any more in this round.
    c.onChange = [&] { preferences.removeListener (&c); preferences.removeListener (&a); };
    log.clear();
    preferences.setDouble ("VelocityCurve", 0.2);
    test::pumpMessages();
    EXPECT_EQ (log.joinIntoString (","), "c");

    log.clear();
    preferences.setDouble ("VelocityCurve", 0.3);
    test::pumpMessages();
    EXPECT_TRUE (log.isEmpty());
}
