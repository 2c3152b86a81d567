// SPDX-License-Identifier: GPL-3.0-or-later
// MivoTestHost: loads a built plug-in binary ("*.vst3" bundle or VST2 "*.so") through JUCE's own
// hosting classes and drives it as a host would: identity, bus layouts, parameters, rendering
// MIDI to a WAV file, and host state (round trip, damaged state).
//
//   MivoTestHost <command> <plug-in> [options]        (MivoTestHost --help lists them)
//
// Every command prints "key: value" lines; --expect key=value (repeatable) turns a line into a
// check. The exit code is 0 when every check passed, 1 when one failed, 2 on a usage error.
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>

#include "WindowCapture.h"

// The VST3 interfaces, for the empty speaker arrangement JUCE's bus layouts cannot express.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>

// The VST2 interface (through the project's shim), for speaker arrangement requests a host makes.
#if ! defined (__cdecl)
 #define __cdecl
#endif
#define VST_FORCE_DEPRECATED 0
#define JUCE_VSTINTERFACE_H_INCLUDED 1
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#pragma GCC diagnostic ignored "-Wcpp"
namespace Vst2
{
#include <pluginterfaces/vst2.x/aeffect.h>
#include <pluginterfaces/vst2.x/aeffectx.h>
}
#include <juce_audio_processors/format_types/juce_VSTCommon.h>
#pragma GCC diagnostic pop

// JUCE's VST2 code writes eight speakers and a terminated short label: the interface headers
// must give that room, or hosting a VST2 plug-in overflows the heap and the stack.
static_assert (sizeof (Vst2::VstSpeakerArrangement) >= 2 * sizeof (int) + 8 * sizeof (Vst2::VstSpeakerProperties),
               "the VST2 speaker arrangement must hold eight speakers");
static_assert (sizeof (Vst2::VstPinProperties) > offsetof (Vst2::VstPinProperties, shortLabel) + 8,
               "the VST2 pin properties must have room after the short label");

namespace juce
{
// JUCE's own step of its message loop (the loop with a time limit needs modal loops, which are off).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
using juce::String;

/** [message thread] Runs pending messages (plug-in loading, parameter updates) for a while. */
void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

//==============================================================================
/** Command line: positional words, and --name value options (some may repeat). */
struct Arguments
{
    juce::StringArray positional;
    std::multimap<String, String> options;

    static bool isFlag (const String& name) { return name == "--all" || name == "--help" || name == "--shuffle-automation"; }

    Arguments (int argc, char** argv)
    {
        for (int i = 1; i < argc; ++i)
        {
            const String word (juce::CharPointer_UTF8 (argv[i]));

            if (word.startsWith ("--"))
            {
                if (isFlag (word) || i + 1 >= argc)
                    options.emplace (word, String());
                else
                    options.emplace (word, String (juce::CharPointer_UTF8 (argv[++i])));
            }
            else
            {
                positional.add (word);
            }
        }
    }

    bool has (const String& name) const { return options.count (name) > 0; }

    String get (const String& name, const String& fallback = {}) const
    {
        const auto it = options.find (name);
        return it == options.end() ? fallback : it->second;
    }

    juce::StringArray getAll (const String& name) const
    {
        juce::StringArray values;
        for (auto [it, end] = options.equal_range (name); it != end; ++it)
            values.add (it->second);
        return values;
    }
};

//==============================================================================
/** What a command found, as "key: value" lines, and the checks asked for with --expect:
    "key=text" compares the text, "key>number", "key<number", "key>=number", "key<=number" the value.
*/
class Report
{
public:
    explicit Report (const Arguments& args)
    {
        for (const auto& e : args.getAll ("--expect"))
        {
            const auto at = e.indexOfAnyOf ("<>=");
            const auto key = at < 0 ? e : e.substring (0, at);
            auto op = at < 0 ? String ("=") : e.substring (at, at + 1);

            if (op != "=" && e.substring (at + 1, at + 2) == "=")
                op += "=";

            expectations.push_back ({ key.trim(), op, e.substring (at < 0 ? e.length() : at + op.length()).trim() });
        }
    }

    void set (const String& key, const String& value)
    {
        values[key] = value;
        std::printf ("%s: %s\n", key.toRawUTF8(), value.toRawUTF8());
        std::fflush (stdout);
    }

    /** A value for --expect only, not printed (one per parameter, say). */
    void record (const String& key, const String& value) { values[key] = value; }

    void fail (const String& message)
    {
        std::printf ("FAILED: %s\n", message.toRawUTF8());
        std::fflush (stdout);
        failed = true;
    }

    void check (bool condition, const String& message)
    {
        if (! condition)
            fail (message);
    }

    int finish()
    {
        for (const auto& [key, op, expected] : expectations)
        {
            const auto it = values.find (key);

            if (it == values.end())
                fail ("no value for '" + key + "'");
            else if (op == "=" ? it->second != expected : ! holds (it->second, op, expected))
                fail (key + " is '" + it->second + "', expected " + (op == "=" ? String() : op + " ") + "'" + expected + "'");
        }

        std::printf ("%s\n", failed ? "RESULT: FAILED" : "RESULT: OK");
        return failed ? 1 : 0;
    }

private:
    static bool holds (const String& value, const String& op, const String& expected)
    {
        const auto v = value.getDoubleValue(), e = expected.getDoubleValue();

        if (! value.trim().containsOnly ("0123456789.-+eE") || value.trim().isEmpty())
            return false;

        return op == ">" ? v > e : op == "<" ? v < e : op == ">=" ? v >= e : v <= e;
    }

    struct Expectation
    {
        String key, op, expected;
    };

    std::map<String, String> values;
    std::vector<Expectation> expectations;
    bool failed = false;
};

String yesNo (bool b) { return b ? "yes" : "no"; }

//==============================================================================
/** The plug-in formats a host of this product knows, chosen by the binary's name. */
class PluginLoader
{
public:
    bool isVst3 (const juce::File& file) const { return file.hasFileExtension ("vst3"); }

    juce::AudioPluginFormat& formatFor (const juce::File& file)
    {
        return isVst3 (file) ? static_cast<juce::AudioPluginFormat&> (vst3) : vst2;
    }

    /** [message thread] A new instance, or nullptr with the reason in error. */
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& file, double sampleRate, int blockSize, String& error)
    {
        if (! file.exists())
        {
            error = "no such file: " + file.getFullPathName();
            return {};
        }

        auto& format = formatFor (file);
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, file.getFullPathName());

        if (types.isEmpty())
        {
            error = format.getName() + " found no plug-in in " + file.getFullPathName();
            return {};
        }

        description = *types[0];
        return format.createInstanceFromDescription (description, sampleRate, blockSize, error);
    }

    juce::PluginDescription description;

private:
    juce::VST3PluginFormat vst3;
    juce::VSTPluginFormat vst2;
};

//==============================================================================
/** The plug-in's own parameters, without those the VST3 client adds by itself: 2048 MIDI
    controller stand-ins ("MIDI CC <channel>|<controller>") and, when the plug-in has none,
    a bypass switch.
*/
struct ParameterSet
{
    static constexpr juce::int64 midiControllerBase = 0x6d636d00;   // the VST3 client's 'mdm*' range
    static constexpr juce::int64 wrapperBypassId = 0x62797073;      // the VST3 client's 'byps'

    static juce::int64 hostId (juce::AudioProcessorParameter& p)
    {
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&p))
            return hosted->getParameterID().getLargeIntValue();
        return p.getParameterIndex();
    }

    static bool isClientAdded (juce::AudioPluginInstance& instance, juce::AudioProcessorParameter& p, bool vst3)
    {
        if (! vst3)
            return false;

        const auto id = hostId (p);
        const auto name = p.getName (256);

        if (name.startsWith ("MIDI CC ") && id >= midiControllerBase && id < midiControllerBase + 16 * 130)
            return true;

        return &p == instance.getBypassParameter() && id == wrapperBypassId;
    }

    ParameterSet (juce::AudioPluginInstance& instance, bool vst3)
    {
        for (auto* p : instance.getParameters())
            (isClientAdded (instance, *p, vst3) ? hidden : ours).push_back (p);
    }

    /** By name, by the VST3 client's number for a parameter id, or by host id / index. */
    juce::AudioProcessorParameter* find (const String& key) const
    {
        for (auto* p : ours)
            if (p->getName (256) == key)
                return p;

        const auto vst3Id = (juce::int64) ((juce::uint32) key.hashCode() & 0x7fffffffu);

        for (auto* p : ours)
            if (hostId (*p) == vst3Id)
                return p;

        if (key.containsOnly ("0123456789"))
            for (auto* p : ours)
                if (hostId (*p) == key.getLargeIntValue())
                    return p;

        return nullptr;
    }

    /** Normalised values; a switch (shown "On" or "Off") counts as 1 or 0 whatever its raw value,
        since a host may leave 0.68 in a switch that a restored state holds as 1. */
    std::vector<float> values() const
    {
        std::vector<float> v;
        for (auto* p : ours)
        {
            const auto text = p->getCurrentValueAsText();
            v.push_back (text == "On" ? 1.0f : text == "Off" ? 0.0f : p->getValue());
        }
        return v;
    }

    std::vector<juce::AudioProcessorParameter*> ours, hidden;
};

/** Normalised value for a "--set" text: "0.25" is normalised, "raw:-6" a value in the
    parameter's own units (as its value text shows them).
*/
std::optional<float> valueFromText (juce::AudioProcessorParameter& p, const String& text)
{
    if (! text.startsWith ("raw:"))
    {
        const auto v = text.getFloatValue();
        return (text.trim().containsOnly ("0123456789.-+eE") && v >= 0.0f && v <= 1.0f) ? std::optional<float> (v) : std::nullopt;
    }

    const auto wanted = text.substring (4).trim();
    const auto target = wanted.getDoubleValue();

    // Search the value texts: works through every format, whatever the host can convert.
    float best = -1.0f;
    double bestError = std::numeric_limits<double>::max();

    for (int i = 0; i <= 4000; ++i)
    {
        const auto v = (float) i / 4000.0f;
        const auto shown = p.getText (v, 256);
        const auto error = shown.trim() == wanted ? 0.0 : std::abs (shown.getDoubleValue() - target);

        if (error < bestError)
        {
            bestError = error;
            best = v;
        }
    }

    return best >= 0.0f ? std::optional<float> (best) : std::nullopt;
}

//==============================================================================
/** A steady transport at 120 bpm, 4/4, playing from zero. */
class SteadyPlayHead : public juce::AudioPlayHead
{
public:
    explicit SteadyPlayHead (double rate) : sampleRate (rate) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        const auto seconds = (double) samples / sampleRate;
        info.setTimeInSamples (samples);
        info.setTimeInSeconds (seconds);
        info.setBpm (120.0);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setPpqPosition (seconds * 2.0);
        info.setPpqPositionOfLastBarStart (std::floor (seconds * 2.0 / 4.0) * 4.0);
        info.setIsPlaying (true);
        return info;
    }

    juce::int64 samples = 0;

private:
    double sampleRate;
};

/** A short phrase that exercises the whole keyboard: a chord, a run and a held bass note. */
juce::MidiMessageSequence builtInPhrase()
{
    juce::MidiMessageSequence seq;
    auto note = [&seq] (int number, double start, double length, float velocity)
    {
        seq.addEvent (juce::MidiMessage::noteOn (1, number, velocity), start);
        seq.addEvent (juce::MidiMessage::noteOff (1, number), start + length);
    };

    for (int n : { 48, 55, 60, 64, 67 })
        note (n, 0.0, 1.5, 0.7f);

    const int run[] = { 72, 74, 76, 79, 81, 84, 88, 91 };
    for (int i = 0; i < 8; ++i)
        note (run[i], 1.5 + 0.18 * i, 0.16, 0.45f + 0.06f * (float) i);

    note (36, 3.0, 1.5, 1.0f);
    note (21, 3.2, 0.5, 0.3f);
    note (108, 3.4, 0.5, 0.9f);
    seq.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 3.0);
    seq.addEvent (juce::MidiMessage::controllerEvent (1, 64, 0), 4.2);
    seq.updateMatchedPairs();
    seq.sort();
    return seq;
}

std::optional<juce::MidiMessageSequence> readMidiFile (const juce::File& file, String& error)
{
    juce::FileInputStream in (file);
    juce::MidiFile midi;

    if (! in.openedOk() || ! midi.readFrom (in))
    {
        error = "cannot read MIDI file " + file.getFullPathName();
        return std::nullopt;
    }

    midi.convertTimestampTicksToSeconds();
    juce::MidiMessageSequence all;

    for (int t = 0; t < midi.getNumTracks(); ++t)
        all.addSequence (*midi.getTrack (t), 0.0);

    all.sort();
    return all;
}

//==============================================================================
/** Host state layers: the VST3 host wraps the plug-in's bytes as base64 in its own XML, the VST2
    host in a chunk. These reach the plug-in's own bytes, so damaged bytes get to the plug-in.
*/
struct PluginState
{
    static juce::MemoryBlock get (juce::AudioPluginInstance& instance, bool vst3)
    {
        juce::MemoryBlock block;

        if (vst3)
        {
            juce::MemoryBlock outer;
            instance.getStateInformation (outer);

            if (auto xml = juce::AudioProcessor::getXmlFromBinary (outer.getData(), (int) outer.getSize()))
                if (auto* component = xml->getChildByName ("IComponent"))
                    block.fromBase64Encoding (component->getAllSubText());
        }
        else
        {
            juce::VSTPluginFormat::getChunkData (&instance, block, false);
        }

        return block;
    }

    static void set (juce::AudioPluginInstance& instance, bool vst3, const juce::MemoryBlock& block)
    {
        if (vst3)
        {
            juce::XmlElement xml ("VST3PluginState");
            xml.createNewChildElement ("IComponent")->addTextElement (block.toBase64Encoding());
            juce::MemoryBlock outer;
            juce::AudioProcessor::copyXmlToBinary (xml, outer);
            instance.setStateInformation (outer.getData(), (int) outer.getSize());
        }
        else
        {
            juce::VSTPluginFormat::setChunkData (&instance, block.getData(), (int) block.getSize(), false);
        }
    }
};

/** The VST3 client appends its own trailer to the plug-in's bytes (8 zero bytes, a value
    tree, its size, "JUCEPrivateData"); this takes it off and returns it.
*/
juce::MemoryBlock splitClientTrailer (juce::MemoryBlock& bytes)
{
    const juce::String magic ("JUCEPrivateData");
    const auto magicSize = (size_t) magic.length();
    const auto size = bytes.getSize();

    if (size < magicSize + 16 || juce::String::fromUTF8 ((const char*) bytes.getData() + size - magicSize, (int) magicSize) != magic)
        return {};

    juce::uint64 privateSize = 0;
    std::memcpy (&privateSize, (const char*) bytes.getData() + size - magicSize - 8, 8);

    if (privateSize > size - magicSize - 16)
        return {};

    const auto ownSize = size - magicSize - 16 - (size_t) privateSize;
    juce::MemoryBlock trailer ((const char*) bytes.getData() + ownSize, size - ownSize);
    bytes.setSize (ownSize);
    return trailer;
}

/** The plug-in's state as XML, where its bytes are a JUCE XML block (AudioProcessor::copyXmlToBinary). */
std::unique_ptr<juce::XmlElement> getStateXml (juce::AudioPluginInstance& instance, bool vst3)
{
    auto bytes = PluginState::get (instance, vst3);
    if (vst3)
        splitClientTrailer (bytes);
    return juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());
}

/** [message thread] Gives the plug-in its own state with the text of the first element of each
    "Tag=text" replaced: a host restoring a state written elsewhere. */
bool editState (juce::AudioPluginInstance& instance, bool vst3, const juce::StringArray& edits, String& error)
{
    auto bytes = PluginState::get (instance, vst3);
    const auto trailer = vst3 ? splitClientTrailer (bytes) : juce::MemoryBlock();
    auto xml = juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());

    if (xml == nullptr)
    {
        error = "the plug-in's state is not an XML block";
        return false;
    }

    for (const auto& edit : edits)
    {
        const auto tag = edit.upToFirstOccurrenceOf ("=", false, false).trim();
        auto* element = xml->getChildByName (tag);

        if (element == nullptr)
        {
            error = "the plug-in's state has no element " + tag;
            return false;
        }

        element->deleteAllChildElements();
        element->addTextElement (edit.fromFirstOccurrenceOf ("=", false, false));
    }

    juce::MemoryBlock edited;
    juce::AudioProcessor::copyXmlToBinary (*xml, edited);
    edited.append (trailer.getData(), trailer.getSize());
    PluginState::set (instance, vst3, edited);
    return true;
}

//==============================================================================
/** A host's plug-in window: a plain top-level window on the desktop that follows the editor's size. */
class EditorWindow : public juce::Component
{
public:
    explicit EditorWindow (juce::AudioProcessorEditor* e) : editor (e)
    {
        setOpaque (true);
        addAndMakeVisible (*editor);
        setSize (juce::jmax (1, editor->getWidth()), juce::jmax (1, editor->getHeight()));
        setTopLeftPosition (0, 0);
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    void childBoundsChanged (juce::Component* child) override
    {
        if (child == editor.get())
            setSize (juce::jmax (1, editor->getWidth()), juce::jmax (1, editor->getHeight()));
    }

    juce::AudioProcessorEditor& getEditor() { return *editor; }

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

//==============================================================================
class Session
{
public:
    Session (const Arguments& a, Report& r) : args (a), report (r) {}

    bool open (double sampleRate, int blockSize)
    {
        plugin = juce::File::getCurrentWorkingDirectory().getChildFile (args.positional[1]);
        vst3 = loader.isVst3 (plugin);
        instance = createInstance (sampleRate, blockSize);
        return instance != nullptr;
    }

    std::unique_ptr<juce::AudioPluginInstance> createInstance (double sampleRate, int blockSize)
    {
        String error;
        auto p = loader.load (plugin, sampleRate, blockSize, error);

        if (p == nullptr)
            report.fail ("cannot load plug-in: " + error);

        return p;
    }

    /** [message thread] Rate and block size as a host sets them, then a few silent blocks so
        that parameter changes have travelled through the client (VST3 sends them with process).
    */
    static void prepare (juce::AudioPluginInstance& p, double sampleRate, int blockSize)
    {
        p.setRateAndBufferSizeDetails (sampleRate, blockSize);
        p.prepareToPlay (sampleRate, blockSize);
    }

    static void settle (juce::AudioPluginInstance& p, int blockSize)
    {
        juce::AudioBuffer<float> buffer (juce::jmax (1, p.getTotalNumInputChannels(), p.getTotalNumOutputChannels()), blockSize);
        juce::MidiBuffer midi;

        for (int i = 0; i < 4; ++i)
        {
            buffer.clear();
            p.processBlock (buffer, midi);
        }

        pumpMessages (20);
    }

    //==============================================================================
    int info()
    {
        if (! open (48000.0, 512))
            return report.finish();

        const auto& d = loader.description;
        report.set ("format", d.pluginFormatName);
        report.set ("name", d.name);
        report.set ("manufacturer", d.manufacturerName);
        report.set ("version", d.version);
        report.set ("category", d.category);
        report.set ("isInstrument", yesNo (d.isInstrument));
        report.set ("acceptsMidi", yesNo (instance->acceptsMidi()));
        report.set ("producesMidi", yesNo (instance->producesMidi()));
        report.set ("inputChannels", String (instance->getTotalNumInputChannels()));
        report.set ("outputBuses", String (instance->getBusCount (false)));
        report.set ("outputChannels", String (instance->getTotalNumOutputChannels()));
        report.set ("hasEditor", yesNo (instance->hasEditor()));

        const std::pair<const char*, juce::AudioChannelSet> layouts[] = {
            { "mono", juce::AudioChannelSet::mono() },
            { "stereo", juce::AudioChannelSet::stereo() },
            { "quadraphonic", juce::AudioChannelSet::quadraphonic() },
            { "5.1", juce::AudioChannelSet::create5point1() },
            { "none", juce::AudioChannelSet::disabled() },
        };

        for (const auto& [name, set] : layouts)
            report.set (String ("layout ") + name, isOutputLayoutAccepted (set) ? "accepted" : "refused");

        // Leave the plug-in as found, and show that it still plays after the requests.
        setOutputLayout (juce::AudioChannelSet::stereo());
        prepare (*instance, 48000.0, 512);
        settle (*instance, 512);
        instance->releaseResources();

        const ParameterSet params (*instance, vst3);
        report.set ("parameters", String ((int) params.ours.size()));
        report.set ("clientParameters", String ((int) params.hidden.size()));
        return report.finish();
    }

    /** Asks the plug-in for a main output layout with no inputs, as the format's host would. */
    bool isOutputLayoutAccepted (const juce::AudioChannelSet& set)
    {
        if (vst3 && set.isDisabled())
            return isEmptyVst3OutputAccepted();

        if (vst3)
        {
            auto layout = instance->getBusesLayout();

            if (layout.outputBuses.isEmpty())
                return false;

            layout.outputBuses.getReference (0) = set;
            return instance->checkBusesLayoutSupported (layout);
        }

        return setOutputLayout (set);
    }

    /** JUCE's VST3 host turns a disabled bus into a deactivated one (always allowed); a host may
        also ask for an output with no speakers at all, which an instrument must refuse.
    */
    bool isEmptyVst3OutputAccepted()
    {
        struct Visitor : juce::ExtensionsVisitor
        {
            void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
            Steinberg::Vst::IComponent* component = nullptr;
        } visitor;

        instance->getExtensions (visitor);

        if (visitor.component == nullptr)
            return false;

        Steinberg::Vst::IAudioProcessor* processor = nullptr;

        if (visitor.component->queryInterface (Steinberg::Vst::IAudioProcessor::iid, (void**) &processor) != Steinberg::kResultOk
            || processor == nullptr)
            return false;

        Steinberg::Vst::SpeakerArrangement none = 0, stereo = Steinberg::Vst::SpeakerArr::kStereo;
        const auto accepted = processor->setBusArrangements (&none, 0, &none, 1) == Steinberg::kResultTrue;
        processor->setBusArrangements (&none, 0, &stereo, 1);
        processor->release();
        return accepted;
    }

    bool setOutputLayout (const juce::AudioChannelSet& set)
    {
        if (vst3)
        {
            auto layout = instance->getBusesLayout();

            if (! layout.outputBuses.isEmpty())
                layout.outputBuses.getReference (0) = set;

            return instance->setBusesLayout (layout);
        }

        // VST2: JUCE's host reports the pins as several buses and only keeps the current layout,
        // so ask the plug-in directly with a speaker arrangement request.
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        auto* effect = static_cast<Vst2::AEffect*> (instance->getPlatformSpecificData());
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE

        if (effect == nullptr)
            return false;

        juce::SpeakerMappings::VstSpeakerConfigurationHolder in (juce::AudioChannelSet::disabled());
        juce::SpeakerMappings::VstSpeakerConfigurationHolder out (set);
        return effect->dispatcher (effect, Vst2::effSetSpeakerArrangement, 0,
                                   (juce::pointer_sized_int) &in.get(), (void*) &out.get(), 0.0f) != 0;
    }

    //==============================================================================
    int params()
    {
        if (! open (48000.0, 512))
            return report.finish();

        const ParameterSet set (*instance, vst3);
        report.set ("parameters", String ((int) set.ours.size()));
        report.set ("clientParameters", String ((int) set.hidden.size()));
        report.set ("first", set.ours.empty() ? String() : set.ours.front()->getName (256));

        std::printf ("%-6s %-12s %-28s %-10s %-10s %s\n", "index", "hostId", "name", "default", "value", "text");

        for (auto* p : set.ours)
            std::printf ("%-6d %-12lld %-28s %-10.6f %-10.6f %s\n", p->getParameterIndex(), (long long) ParameterSet::hostId (*p),
                         p->getName (256).toRawUTF8(), (double) p->getDefaultValue(), (double) p->getValue(),
                         p->getCurrentValueAsText().toRawUTF8());

        // "--show key" (name, VST3 parameter id or index): "<key>" is its value text, "<key> default" the default's.
        for (const auto& key : args.getAll ("--show"))
        {
            if (auto* p = set.find (key))
            {
                report.set (key, p->getCurrentValueAsText());
                report.set (key + " default", p->getText (p->getDefaultValue(), 256));
            }
            else
            {
                report.fail ("no parameter '" + key + "'");
            }
        }

        if (args.has ("--all"))
            for (auto* p : set.hidden)
                std::printf ("%-6d %-12lld %-28s (added by the plug-in client)\n", p->getParameterIndex(),
                             (long long) ParameterSet::hostId (*p), p->getName (256).toRawUTF8());

        return report.finish();
    }

    //==============================================================================
    /** The groups a host shows: the VST3 units in the plug-in's order (a group without
        parameters too), and the hosted parameter tree's groups with their parameters. */
    int groups()
    {
        if (! open (48000.0, 512))
            return report.finish();

        if (vst3)
            report.set ("units", unitNames().joinIntoString (","));

        const ParameterSet set (*instance, vst3);
        juce::StringArray names;
        int grouped = 0;

        for (auto* group : instance->getParameterTree().getSubgroups (false))
        {
            juce::StringArray members;
            for (auto* p : group->getParameters (true))
                if (std::find (set.ours.begin(), set.ours.end(), p) != set.ours.end())
                    members.add (p->getName (256));

            if (members.isEmpty())
                continue;

            names.add (group->getName());
            grouped += members.size();
            report.set ("group " + group->getName(), String (members.size()) + ": " + members.joinIntoString (", "));
        }

        // "--locate key" (name, VST3 parameter id or index): the group holding that parameter.
        for (const auto& key : args.getAll ("--locate"))
        {
            auto* p = set.find (key);
            String where = p == nullptr ? "no such parameter" : "(none)";

            if (p != nullptr)
                for (auto* group : instance->getParameterTree().getSubgroups (true))
                    if (group->getParameters (false).contains (p))
                        where = group->getName();

            report.set ("group of " + key, where);
        }

        report.set ("groups", names.joinIntoString (","));
        report.set ("ungrouped", String ((int) set.ours.size() - grouped));
        return report.finish();
    }

    juce::StringArray unitNames()
    {
        struct Visitor : juce::ExtensionsVisitor
        {
            void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
            Steinberg::Vst::IComponent* component = nullptr;
        } visitor;

        instance->getExtensions (visitor);
        juce::StringArray names;
        Steinberg::Vst::IUnitInfo* units = nullptr;

        if (visitor.component == nullptr
            || visitor.component->queryInterface (Steinberg::Vst::IUnitInfo::iid, (void**) &units) != Steinberg::kResultOk
            || units == nullptr)
            return names;

        for (Steinberg::int32 i = 0; i < units->getUnitCount(); ++i)
        {
            Steinberg::Vst::UnitInfo info {};
            if (units->getUnitInfo (i, info) == Steinberg::kResultOk && info.id != Steinberg::Vst::kRootUnitId)
                names.add (String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) info.name)));
        }

        units->release();
        return names;
    }

    //==============================================================================
    /** Opens the editor in a window at each "--sizes" step of "--size-parameter" (a choice:
        index i is i / (choices - 1)), reports its size as "size <index>", closes it; then opens it
        again, and at the end deletes the plug-in right after its open window, as a host closing a
        project does. "--screenshot file.png --screenshot-size <index>" saves the window's pixels.
    */
    int editor()
    {
        constexpr double rate = 48000.0;
        constexpr int blockSize = 512;

        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        {
            report.fail ("no DISPLAY: the editor needs an X server (xvfb-run)");
            return report.finish();
        }

        if (! open (rate, blockSize))
            return report.finish();

        prepare (*instance, rate, blockSize);
        settle (*instance, blockSize);

        const ParameterSet set (*instance, vst3);
        auto* size = set.find (args.get ("--size-parameter", "GlobalUISize"));

        // VST2 tells a host nothing of a choice's steps: "--size-choices N" gives them.
        const auto choices = args.has ("--size-choices") ? args.get ("--size-choices").getIntValue()
                                                         : (size != nullptr ? size->getNumSteps() : 0);

        if (size == nullptr || choices < 2 || choices > 1000)
        {
            report.fail ("no choice parameter " + args.get ("--size-parameter", "GlobalUISize") + " (or give --size-choices)");
            return report.finish();
        }

        const auto settleMs = juce::jlimit (50, 5000, args.get ("--settle-ms", "400").getIntValue());
        const auto sizes = juce::StringArray::fromTokens (args.get ("--sizes", "0"), ",", "");
        int opened = 0;

        auto openAt = [&] (int index) -> std::unique_ptr<EditorWindow>
        {
            size->setValueNotifyingHost ((float) index / (float) (choices - 1));
            settle (*instance, blockSize);   // VST3 parameter changes travel with process calls

            auto* e = instance->createEditorIfNeeded();
            if (e == nullptr)
            {
                report.fail ("the plug-in gave no editor");
                return {};
            }

            auto window = std::make_unique<EditorWindow> (e);
            ++opened;
            pumpMessages (settleMs);
            return window;
        };

        for (const auto& text : sizes)
        {
            const auto index = text.getIntValue();
            auto window = openAt (index);
            if (window == nullptr)
                return report.finish();

            const auto& e = window->getEditor();
            report.set ("size " + String (index), String (e.getWidth()) + "x" + String (e.getHeight()));
            report.set ("shown " + String (index), size->getCurrentValueAsText() + " (" + String (size->getValue(), 3) + ")");

            if (args.has ("--screenshot") && args.get ("--screenshot-size", "5").getIntValue() == index)
                screenshots (*window, settleMs);
        }

        // Closed above, opened again: a second editor of the same instance.
        if (auto window = openAt (sizes[sizes.size() - 1].getIntValue()))
            report.set ("reopened", String (window->getEditor().getWidth()) + "x" + String (window->getEditor().getHeight()));

        // The plug-in goes right after its editor, with no message handled in between.
        {
            auto window = openAt (sizes[0].getIntValue());
            window.reset();
            instance->releaseResources();
            instance.reset();
            pumpMessages (100);
            report.set ("deletedWithEditorOpen", "yes");
        }

        report.set ("editorsOpened", String (opened));
        return report.finish();
    }

    /** The "--screenshot" of the window; with "--click x,y" (window pixels) the window is then
        clicked there through the X server, and "--clicked-screenshot" saves what it shows after.
        "clickedDifference" is the fraction of pixels in "--compare-area x,y,w,h" (the whole
        window unless given) that changed visibly between the two.
    */
    void screenshots (EditorWindow& window, int settleMs)
    {
        std::vector<std::uint32_t> before, after;

        if (! screenshot (window, args.get ("--screenshot"), "screenshot", before) || ! args.has ("--click"))
            return;

        const auto click = juce::StringArray::fromTokens (args.get ("--click"), ",", "");
        auto* peer = window.getPeer();
        const auto w = window.getWidth(), h = window.getHeight();

        if (click.size() != 2 || peer == nullptr
            || ! clickXWindow ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle(),
                               click[0].getIntValue(), click[1].getIntValue(), [] { pumpMessages (100); }))
        {
            report.fail ("cannot click the window at " + args.get ("--click") + " (no XTEST extension?)");
            return;
        }

        pumpMessages (settleMs);

        if (! screenshot (window, args.get ("--clicked-screenshot", "clicked.png"), "clickedScreenshot", after))
            return;

        auto area = juce::Rectangle<int> (w, h);
        if (args.has ("--compare-area"))
        {
            const auto values = juce::StringArray::fromTokens (args.get ("--compare-area"), ",", "");
            if (values.size() == 4)
                area = area.getIntersection ({ values[0].getIntValue(), values[1].getIntValue(),
                                               values[2].getIntValue(), values[3].getIntValue() });
        }

        // A visible change, not a rounding of a channel.
        auto differs = [] (std::uint32_t a, std::uint32_t b)
        {
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs ((int) ((a >> shift) & 0xffu) - (int) ((b >> shift) & 0xffu)) > 24)
                    return true;
            return false;
        };

        std::int64_t changed = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto i = (size_t) y * (size_t) w + (size_t) x;
                changed += differs (before[i], after[i]) ? 1 : 0;
            }

        const auto total = juce::jmax ((std::int64_t) 1, (std::int64_t) area.getWidth() * area.getHeight());
        report.set ("clickedDifference", String ((double) changed / (double) total, 3));
    }

    /** Saves the window's pixels as a PNG under the working folder and reports "<key>" (its path)
        and "<key>Colours" (distinct colours, counted up to 1000). */
    bool screenshot (EditorWindow& window, const String& name, const String& key, std::vector<std::uint32_t>& pixels)
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (name);
        auto* peer = window.getPeer();
        const auto w = window.getWidth(), h = window.getHeight();

        if (peer == nullptr || ! captureXWindow ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle(), w, h, pixels))
        {
            report.fail ("cannot read the window's pixels (is the X screen large enough?)");
            return false;
        }

        juce::Image image (juce::Image::ARGB, w, h, false);
        juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);
        std::map<std::uint32_t, int> colours;

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const auto argb = pixels[(size_t) y * (size_t) w + (size_t) x];
                bitmap.setPixelColour (x, y, juce::Colour (argb));
                if (colours.size() < 1000)
                    ++colours[argb];
            }

        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;

        if (! out.openedOk() || ! png.writeImageToStream (image, out))
        {
            report.fail ("cannot write " + file.getFullPathName());
            return false;
        }

        // A painted editor has many colours; an unpainted window one or two.
        report.set (key, file.getFullPathName());
        report.set (key + "Colours", String ((int) colours.size()));
        return true;
    }

    //==============================================================================
    bool applySettings (juce::AudioPluginInstance& p)
    {
        const ParameterSet set (p, vst3);

        for (const auto& assignment : args.getAll ("--set"))
        {
            const auto key = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
            const auto text = assignment.fromFirstOccurrenceOf ("=", false, false).trim();
            auto* param = set.find (key);

            if (param == nullptr)
            {
                report.fail ("no parameter '" + key + "'");
                return false;
            }

            const auto value = valueFromText (*param, text);

            if (! value)
            {
                report.fail ("bad value '" + text + "' for " + key + " (0..1, or raw:<value>)");
                return false;
            }

            param->setValueNotifyingHost (*value);
            report.set ("set " + param->getName (256), param->getText (*value, 256));
        }

        return true;
    }

    static bool readFile (const juce::File& file, juce::MemoryBlock& block)
    {
        return file.existsAsFile() && file.loadFileAsData (block);
    }

    int render()
    {
        const auto sampleRate = args.get ("--rate", "48000").getDoubleValue();
        const auto blockSize = args.get ("--block", "512").getIntValue();
        const auto seconds = args.get ("--seconds", "5").getDoubleValue();
        const auto outFile = juce::File::getCurrentWorkingDirectory().getChildFile (args.get ("--out", "render.wav"));

        if (sampleRate < 8000.0 || sampleRate > 768000.0 || blockSize < 1 || blockSize > 65536 || seconds <= 0.0 || seconds > 600.0)
        {
            report.fail ("bad --rate, --block or --seconds");
            return report.finish();
        }

        if (! open (sampleRate, blockSize))
            return report.finish();

        String error;
        auto sequence = args.has ("--midi") ? readMidiFile (juce::File::getCurrentWorkingDirectory().getChildFile (args.get ("--midi")), error)
                      : args.has ("--note") ? notesFromArguments (args.getAll ("--note"), error)
                                            : std::optional<juce::MidiMessageSequence> (builtInPhrase());
        if (! sequence)
        {
            report.fail (error);
            return report.finish();
        }

        if (args.get ("--channels", "2") == "1")
            report.check (setOutputLayout (juce::AudioChannelSet::mono()), "mono output refused");

        prepare (*instance, sampleRate, blockSize);

        if (args.has ("--state-in"))
        {
            juce::MemoryBlock state;

            if (! readFile (juce::File::getCurrentWorkingDirectory().getChildFile (args.get ("--state-in")), state))
            {
                report.fail ("cannot read state file " + args.get ("--state-in"));
                return report.finish();
            }

            instance->setStateInformation (state.getData(), (int) state.getSize());
        }

        if (args.has ("--state-edit") && ! editState (*instance, vst3, args.getAll ("--state-edit"), error))
        {
            report.fail (error);
            return report.finish();
        }

        if (! applySettings (*instance))
            return report.finish();

        const auto scheduled = scheduledChanges (error);
        if (! error.isEmpty())
        {
            report.fail (error);
            return report.finish();
        }

        // Silent blocks at the pace of real time, as a host plays before the phrase starts
        // (background work such as loading a sound gets the time it has in a host).
        {
            const auto prerollMs = juce::jlimit (0, 10000, args.get ("--preroll-ms", "0").getIntValue());
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) prerollMs;
            juce::AudioBuffer<float> silent (juce::jmax (1, instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels()), blockSize);
            juce::MidiBuffer none;

            while (juce::Time::getMillisecondCounter() < end)
            {
                silent.clear();
                instance->processBlock (silent, none);
                pumpMessages (juce::jmax (1, (int) (1000.0 * blockSize / sampleRate)));
            }
        }

        // Parameters moved during playback: every one whose name starts with a given prefix.
        const ParameterSet set (*instance, vst3);
        std::vector<juce::AudioProcessorParameter*> automated;
        const auto prefixes = juce::StringArray::fromTokens (args.get ("--random-automation"), ",", "");

        // A word is a name prefix, or the name of a parameter group (a VST3 unit) for all of its parameters.
        juce::Array<juce::AudioProcessorParameter*> inNamedGroups;
        for (auto* group : instance->getParameterTree().getSubgroups (true))
            if (prefixes.contains (group->getName()))
                inNamedGroups.addArray (group->getParameters (true));

        for (auto* p : set.ours)
            for (const auto& prefix : prefixes)
                if (prefix.trim() == "*" || inNamedGroups.contains (p)
                    || (prefix.trim().isNotEmpty() && p->getName (256).startsWith (prefix.trim())))
                {
                    automated.push_back (p);
                    break;
                }

        if (args.has ("--random-automation"))
            report.set ("automated", String ((int) automated.size()));

        std::mt19937 random ((std::uint32_t) args.get ("--seed", "1").getLargeIntValue());
        std::uniform_real_distribution<float> uniform (0.0f, 1.0f);
        const auto shuffle = args.has ("--shuffle-automation");

        SteadyPlayHead playHead (sampleRate);
        instance->setPlayHead (&playHead);

        const auto totalSamples = (int) std::ceil (seconds * sampleRate);
        const auto bufferChannels = juce::jmax (1, instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
        // JUCE's VST2 host shows the stereo output as two mono buses: write the first two channels.
        const auto mono = args.get ("--channels", "2") == "1";
        const auto outputChannels = mono ? 1 : juce::jlimit (1, 2, vst3 ? instance->getMainBusNumOutputChannels()
                                                                        : instance->getTotalNumOutputChannels());
        juce::AudioBuffer<float> block (bufferChannels, blockSize);
        juce::AudioBuffer<float> output (outputChannels, totalSamples);
        juce::MidiBuffer midi;
        int nextEvent = 0;
        size_t nextChange = 0;
        juce::int64 nonFinite = 0;

        for (int start = 0; start < totalSamples; start += blockSize)
        {
            const auto n = juce::jmin (blockSize, totalSamples - start);
            midi.clear();

            for (; nextEvent < sequence->getNumEvents(); ++nextEvent)
            {
                const auto& message = sequence->getEventPointer (nextEvent)->message;
                const auto offset = (int) std::llround (message.getTimeStamp() * sampleRate) - start;

                if (offset >= n)
                    break;

                if (! message.isMetaEvent())
                    midi.addEvent (message, juce::jmax (0, offset));
            }

            // "--shuffle-automation": in a new random order each block, now and then at the ends of the range.
            if (shuffle)
            {
                std::shuffle (automated.begin(), automated.end(), random);

                for (auto* p : automated)
                    if (uniform (random) < 0.3f)
                    {
                        const auto pick = uniform (random);
                        p->setValueNotifyingHost (pick < 0.1f ? 0.0f : pick > 0.9f ? 1.0f : uniform (random));
                    }
            }
            else
            {
                for (auto* p : automated)
                    if (uniform (random) < 0.3f)
                        p->setValueNotifyingHost (uniform (random));
            }

            for (; nextChange < scheduled.size() && scheduled[nextChange].sample < start + n; ++nextChange)
                scheduled[nextChange].parameter->setValueNotifyingHost (scheduled[nextChange].value);

            block.setSize (bufferChannels, n, false, false, true);
            block.clear();
            playHead.samples = start;
            instance->processBlock (block, midi);

            for (int ch = 0; ch < outputChannels; ++ch)
            {
                const auto* samples = block.getReadPointer (ch);

                for (int i = 0; i < n; ++i)
                {
                    const auto s = samples[i];

                    if (! std::isfinite (s))
                        ++nonFinite;

                    output.setSample (ch, start + i, std::isfinite (s) ? s : 0.0f);
                }
            }
        }

        instance->setPlayHead (nullptr);

        // The saved state's text elements (a sound's folder, say), for --expect.
        if (auto xml = getStateXml (*instance, vst3))
            for (auto* child : xml->getChildIterator())
                if (child->getNumChildElements() == 1 && child->getFirstChildElement()->isTextElement())
                    report.set ("savedState." + child->getTagName(), child->getAllSubText());

        if (args.has ("--state-out"))
        {
            juce::MemoryBlock state;
            instance->getStateInformation (state);
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (args.get ("--state-out"));
            report.check (file.replaceWithData (state.getData(), state.getSize()), "cannot write " + file.getFullPathName());
        }

        instance->releaseResources();

        double sumSquares = 0.0;
        for (int ch = 0; ch < outputChannels; ++ch)
            for (int i = 0; i < totalSamples; ++i)
                sumSquares += (double) output.getSample (ch, i) * output.getSample (ch, i);

        const auto peak = output.getMagnitude (0, totalSamples);
        const auto rms = std::sqrt (sumSquares / juce::jmax (1.0, (double) totalSamples * outputChannels));
        report.set ("samples", String (totalSamples));
        report.set ("channels", String (outputChannels));
        report.set ("peak", String (peak, 6));
        report.set ("peakDb", String (juce::Decibels::gainToDecibels (peak, -200.0f), 2));
        report.set ("rms", String (rms, 6));
        report.set ("nonFinite", String (nonFinite));
        report.set ("finite", yesNo (nonFinite == 0));
        report.check (nonFinite == 0, String (nonFinite) + " samples were NaN or infinite");
        analyseWindows (output, sampleRate);
        report.set ("longestGapMs", String (longestInnerSilence (output) * 1000.0 / sampleRate, 2));

        // Far above any level an instrument plays at: garbage, not sound.
        const auto maxPeakDb = args.get ("--max-peak-db", "24").getFloatValue();
        report.check (juce::Decibels::gainToDecibels (peak, -200.0f) <= maxPeakDb,
                      "peak " + String (juce::Decibels::gainToDecibels (peak, -200.0f), 1) + " dBFS is above " + String (maxPeakDb, 1) + " dBFS");

        if (writeWav (outFile, output, sampleRate))
            report.set ("wav", outFile.getFullPathName());

        return report.finish();
    }

    /** "--note number:start:length[:velocity]" (seconds, velocity 0..1) in place of the phrase. */
    static std::optional<juce::MidiMessageSequence> notesFromArguments (const juce::StringArray& notes, String& error)
    {
        juce::MidiMessageSequence seq;

        for (const auto& text : notes)
        {
            const auto fields = juce::StringArray::fromTokens (text, ":", "");
            const auto number = fields[0].getIntValue();
            const auto start = fields[1].getDoubleValue(), length = fields[2].getDoubleValue();
            const auto velocity = fields.size() > 3 ? fields[3].getFloatValue() : 0.8f;

            if (fields.size() < 3 || number < 0 || number > 127 || start < 0.0 || length <= 0.0 || velocity <= 0.0f || velocity > 1.0f)
            {
                error = "bad --note '" + text + "' (number:start:length[:velocity])";
                return std::nullopt;
            }

            seq.addEvent (juce::MidiMessage::noteOn (1, number, velocity), start);
            seq.addEvent (juce::MidiMessage::noteOff (1, number), start + length);
        }

        seq.updateMatchedPairs();
        seq.sort();
        return seq;
    }

    struct Change
    {
        juce::int64 sample;
        juce::AudioProcessorParameter* parameter;
        float value;
    };

    /** "--at seconds:name=value" (value as for --set), in time order. */
    std::vector<Change> scheduledChanges (String& error)
    {
        const ParameterSet set (*instance, vst3);
        const auto rate = args.get ("--rate", "48000").getDoubleValue();
        std::vector<Change> changes;

        for (const auto& text : args.getAll ("--at"))
        {
            const auto seconds = text.upToFirstOccurrenceOf (":", false, false).getDoubleValue();
            const auto assignment = text.fromFirstOccurrenceOf (":", false, false);
            auto* p = set.find (assignment.upToFirstOccurrenceOf ("=", false, false).trim());
            const auto value = p != nullptr ? valueFromText (*p, assignment.fromFirstOccurrenceOf ("=", false, false).trim()) : std::nullopt;

            if (p == nullptr || ! value || seconds < 0.0)
            {
                error = "bad --at '" + text + "' (seconds:name=value)";
                return {};
            }

            changes.push_back ({ (juce::int64) std::llround (seconds * rate), p, *value });
        }

        std::stable_sort (changes.begin(), changes.end(), [] (const Change& a, const Change& b) { return a.sample < b.sample; });
        return changes;
    }

    /** "--window start:end" (seconds): that stretch's RMS and peak in dBFS as "rmsDb[start:end]". */
    void analyseWindows (const juce::AudioBuffer<float>& output, double sampleRate)
    {
        for (const auto& text : args.getAll ("--window"))
        {
            const auto from = juce::jlimit (0, output.getNumSamples(), (int) std::llround (text.upToFirstOccurrenceOf (":", false, false).getDoubleValue() * sampleRate));
            const auto to = juce::jlimit (from, output.getNumSamples(), (int) std::llround (text.fromFirstOccurrenceOf (":", false, false).getDoubleValue() * sampleRate));
            double sum = 0.0;

            for (int ch = 0; ch < output.getNumChannels(); ++ch)
                for (int i = from; i < to; ++i)
                    sum += (double) output.getSample (ch, i) * output.getSample (ch, i);

            const auto rms = std::sqrt (sum / juce::jmax (1.0, (double) (to - from) * output.getNumChannels()));
            const auto peak = to > from ? output.getMagnitude (from, to - from) : 0.0f;
            report.set ("rmsDb[" + text + "]", String (juce::Decibels::gainToDecibels ((float) rms, -200.0f), 2));
            report.set ("peakDb[" + text + "]", String (juce::Decibels::gainToDecibels (peak, -200.0f), 2));
        }
    }

    /** Longest run of silence (every channel at or below -120 dBFS) between the first and the
        last audible sample: a dropout while something sounds. */
    static int longestInnerSilence (const juce::AudioBuffer<float>& output)
    {
        constexpr float threshold = 1.0e-6f;
        auto audible = [&output] (int i)
        {
            for (int ch = 0; ch < output.getNumChannels(); ++ch)
                if (std::abs (output.getSample (ch, i)) > threshold)
                    return true;
            return false;
        };

        int first = 0, last = output.getNumSamples() - 1;
        while (first <= last && ! audible (first)) ++first;
        while (last >= first && ! audible (last)) --last;

        int longest = 0, run = 0;
        for (int i = first; i <= last; ++i)
        {
            run = audible (i) ? 0 : run + 1;
            longest = juce::jmax (longest, run);
        }

        return longest;
    }

    bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
    {
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), sampleRate,
                                                                              (unsigned int) audio.getNumChannels(), 24, {}, 0));
        if (writer == nullptr || ! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
        {
            report.fail ("cannot write " + file.getFullPathName());
            return false;
        }

        return true;
    }

    //==============================================================================
    /** Every one of our parameters to a random value (a seed makes it repeatable). */
    static void randomise (const ParameterSet& set, std::mt19937& random)
    {
        std::uniform_real_distribution<float> uniform (0.0f, 1.0f);
        for (auto* p : set.ours)
            p->setValueNotifyingHost (uniform (random));
    }

    bool sameValues (const std::vector<float>& a, const std::vector<float>& b, const ParameterSet& set, const String& what)
    {
        if (a.size() != b.size())
        {
            report.fail (what + ": parameter count differs");
            return false;
        }

        int differing = 0;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::abs (a[i] - b[i]) > 1.0e-5f && set.ours[i]->getText (a[i], 256) != set.ours[i]->getText (b[i], 256))
            {
                if (++differing <= 10)
                    report.fail (what + ": " + set.ours[i]->getName (256) + " is " + String (b[i], 6) + ", expected " + String (a[i], 6));
            }

        return differing == 0;
    }

    int stateRoundTrip()
    {
        constexpr double rate = 48000.0;
        constexpr int blockSize = 256;

        if (! open (rate, blockSize))
            return report.finish();

        prepare (*instance, rate, blockSize);
        const ParameterSet set (*instance, vst3);
        std::mt19937 random ((std::uint32_t) args.get ("--seed", "1").getLargeIntValue());
        randomise (set, random);

        if (! applySettings (*instance))
            return report.finish();

        settle (*instance, blockSize);
        const auto values = set.values();
        juce::MemoryBlock saved;
        instance->getStateInformation (saved);
        report.set ("stateBytes", String ((int) saved.getSize()));
        report.check (saved.getSize() > 0, "empty state");

        auto fresh = createInstance (rate, blockSize);
        if (fresh == nullptr)
            return report.finish();

        prepare (*fresh, rate, blockSize);
        const ParameterSet freshSet (*fresh, vst3);
        const auto defaults = freshSet.values();
        fresh->setStateInformation (saved.getData(), (int) saved.getSize());
        settle (*fresh, blockSize);

        int changed = 0;
        for (size_t i = 0; i < values.size() && i < defaults.size(); ++i)
            changed += std::abs (values[i] - defaults[i]) > 1.0e-5f ? 1 : 0;

        report.set ("parametersMoved", String (changed));
        report.check (values.empty() || changed > 0, "randomising moved no parameter: the round trip shows nothing");

        const auto valuesMatch = sameValues (values, freshSet.values(), freshSet, "restored");
        report.set ("valuesMatch", yesNo (valuesMatch));

        juce::MemoryBlock resaved;
        fresh->getStateInformation (resaved);
        const auto bytesMatch = resaved == saved;
        report.set ("bytesMatch", yesNo (bytesMatch));
        report.check (bytesMatch, "re-saved state differs (" + String ((int) saved.getSize()) + " vs "
                                      + String ((int) resaved.getSize()) + " bytes)");

        if (args.has ("--state-out"))
            juce::File::getCurrentWorkingDirectory().getChildFile (args.get ("--state-out")).replaceWithData (saved.getData(), saved.getSize());

        fresh->releaseResources();
        instance->releaseResources();
        return report.finish();
    }

    int randomState()
    {
        constexpr double rate = 48000.0;
        constexpr int blockSize = 256;
        const auto rounds = juce::jlimit (1, 100000, args.get ("--rounds", "200").getIntValue());

        if (! open (rate, blockSize))
            return report.finish();

        prepare (*instance, rate, blockSize);
        const ParameterSet set (*instance, vst3);
        std::mt19937 random ((std::uint32_t) args.get ("--seed", "1").getLargeIntValue());

        // A valid state with moved values, taken from another instance: a damaged copy of it that
        // still holds all its data may apply as a whole (never in part), and the valid one itself
        // must apply through the same path (so the damaged ones really reached the plug-in).
        auto donor = createInstance (rate, blockSize);
        if (donor == nullptr)
            return report.finish();

        prepare (*donor, rate, blockSize);
        const ParameterSet donorSet (*donor, vst3);
        randomise (donorSet, random);
        settle (*donor, blockSize);
        auto valid = PluginState::get (*donor, vst3);
        const auto trailer = vst3 ? splitClientTrailer (valid) : juce::MemoryBlock();
        const auto donorValues = donorSet.values();
        report.set ("validStateBytes", String ((int) valid.getSize()));

        auto own = PluginState::get (*instance, vst3);
        const auto before = set.values();
        std::uniform_int_distribution<int> byte (0, 255);
        int fed = 0, appliedWhole = 0;
        bool ok = true;

        for (int round = 0; round < rounds && ok; ++round)
        {
            juce::MemoryBlock damaged;
            const auto kind = round % 4;

            switch (kind)
            {
                case 0:   // random bytes of random length
                {
                    damaged.setSize ((size_t) std::uniform_int_distribution<int> (0, 4096) (random));
                    for (size_t i = 0; i < damaged.getSize(); ++i)
                        damaged[i] = (char) byte (random);
                    break;
                }
                case 1:   // the valid state cut short
                    damaged.append (valid.getData(), (size_t) std::uniform_int_distribution<int> (0, juce::jmax (0, (int) valid.getSize() - 1)) (random));
                    break;
                case 2:   // the valid state's header with a garbage body
                {
                    damaged = valid;
                    for (size_t i = juce::jmin ((size_t) 8, damaged.getSize()); i < damaged.getSize(); ++i)
                        damaged[i] = (char) byte (random);
                    break;
                }
                default:  // a few bits of the valid state flipped
                {
                    damaged = valid;
                    if (damaged.getSize() > 0)
                        for (int k = 0; k < 4; ++k)
                            damaged[(size_t) std::uniform_int_distribution<int> (0, (int) damaged.getSize() - 1) (random)] ^= (char) (1 << (k + 1));
                    break;
                }
            }

            damaged.append (trailer.getData(), trailer.getSize());
            PluginState::set (*instance, vst3, damaged);
            ++fed;

            const auto now = set.values();
            const auto unchanged = now == before;

            if (kind == 1 && ! unchanged)
            {
                // Only the closing of the outermost element may be missing: then all data is there.
                ok = sameValues (donorValues, now, set, "truncated state " + String (round) + " applied in part");
                ++appliedWhole;
            }
            else if (kind != 3 && ! unchanged)
            {
                ok = sameValues (before, now, set, "after damaged state " + String (round));
            }

            if (! unchanged)   // back to where the instance was (a bit flip may land in a value)
            {
                PluginState::set (*instance, vst3, own);
                ok = ok && sameValues (before, set.values(), set, "own state restored");
            }
        }

        report.set ("statesFed", String (fed));
        report.set ("truncatedAppliedWhole", String (appliedWhole));
        settle (*instance, blockSize);

        juce::MemoryBlock whole (valid);
        whole.append (trailer.getData(), trailer.getSize());
        PluginState::set (*instance, vst3, whole);
        settle (*instance, blockSize);
        const auto reached = sameValues (donorValues, set.values(), set, "valid state through the same path");
        report.set ("validStateApplied", yesNo (reached));

        donor->releaseResources();
        instance->releaseResources();
        return report.finish();
    }

private:
    const Arguments& args;
    Report& report;
    PluginLoader loader;
    juce::File plugin;
    bool vst3 = true;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

//==============================================================================
int ignoreXError (void*, void*) { return 0; }

/** Under a bare X server (Xvfb, no window manager) an X error would end the process: a
    console host has no application to handle it. Only when a display is set at all.
*/
void installQuietXErrorHandler()
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        return;

    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL))
        if (auto* setHandler = reinterpret_cast<void* (*) (int (*) (void*, void*))> (dlsym (x11, "XSetErrorHandler")))
            setHandler (ignoreXError);
}

void printUsage()
{
    std::puts (
        "MivoTestHost <command> <plug-in (.vst3 bundle or VST2 .so)> [options]\n"
        "commands:\n"
        "  info              identity, buses, accepted output layouts\n"
        "  params [--all]    the plug-in's parameters (--all: also those the VST3 client adds) [--show key]...\n"
        "  render            --out file.wav --rate 48000 --block 512 --seconds 5 [--channels 1|2]\n"
        "                    [--midi file.mid] [--set name=0..1 | name=raw:<value>]...\n"
        "                    [--state-in file] [--state-out file] [--max-peak-db 24]\n"
        "                    [--random-automation prefix-or-group,... (or *) --seed N [--shuffle-automation]]\n"
        "                    [--note number:start:length[:velocity]]... [--at seconds:name=value]...\n"
        "                    [--state-edit Tag=text]... [--preroll-ms N] [--window start:end]...\n"
        "  groups            parameter groups (VST3 units) in order, with their parameters [--locate key]...\n"
        "  editor            --sizes 0,5,10 [--size-parameter GlobalUISize --size-choices 11] [--settle-ms 400]\n"
        "                    [--screenshot file.png --screenshot-size 5]   (needs an X server)\n"
        "                    [--click x,y --clicked-screenshot file.png --compare-area x,y,w,h]\n"
        "  state-roundtrip   random values, save, restore into a fresh instance, compare [--seed N]\n"
        "  random-state      damaged and random state must leave the parameters alone [--rounds N --seed N]\n"
        "every command: --expect key=value | key>number | key<number (repeatable) checks a reported line;\n"
        "  --require-file path fails, --skip-unless-exists path skips (exit 77), before anything runs");
}
} // namespace

int main (int argc, char** argv)
{
    const Arguments args (argc, argv);

    if (args.has ("--help") || args.positional.size() < 2)
    {
        printUsage();
        return args.has ("--help") ? 0 : 2;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    installQuietXErrorHandler();

    Report report (args);
    int result = 2;

    // Content a check needs: installed content that is missing fails with its name; a machine
    // where it was never installed skips (exit 77), unless MIVO_REQUIRE_INSTALLED is set (CI).
    for (const auto& path : args.getAll ("--skip-unless-exists"))
        if (! juce::File (path).exists() && juce::SystemStats::getEnvironmentVariable ("MIVO_REQUIRE_INSTALLED", {}).isEmpty())
        {
            std::printf ("SKIPPED: %s is not installed (scripts/install <build> puts it there)\n", path.toRawUTF8());
            return 77;
        }

    bool contentMissing = false;

    for (const auto& path : args.getAll ("--require-file"))
        if (! juce::File (path).existsAsFile())
        {
            report.fail ("missing " + path + " (scripts/install <build> puts it there)");
            contentMissing = true;
        }

    if (contentMissing)
        return report.finish();

    {
        Session session (args, report);
        const auto command = args.positional[0];

        if (command == "info")                 result = session.info();
        else if (command == "params")          result = session.params();
        else if (command == "groups")          result = session.groups();
        else if (command == "editor")          result = session.editor();
        else if (command == "render")          result = session.render();
        else if (command == "state-roundtrip") result = session.stateRoundTrip();
        else if (command == "random-state")    result = session.randomState();
        else                                   printUsage();
    }

    // Let the plug-ins' pending messages run before the modules are unloaded.
    pumpMessages (10);
    return result;
}
