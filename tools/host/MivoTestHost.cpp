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

// The VST3 interfaces, for the empty speaker arrangement JUCE's bus layouts cannot express.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#pragma GCC diagnostic pop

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

    static bool isFlag (const String& name) { return name == "--all" || name == "--help"; }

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
/** What a command found, as "key: value" lines, and the checks asked for with --expect. */
class Report
{
public:
    explicit Report (const Arguments& args)
    {
        for (const auto& e : args.getAll ("--expect"))
            expectations.emplace_back (e.upToFirstOccurrenceOf ("=", false, false).trim(),
                                       e.fromFirstOccurrenceOf ("=", false, false).trim());
    }

    void set (const String& key, const String& value)
    {
        values[key] = value;
        std::printf ("%s: %s\n", key.toRawUTF8(), value.toRawUTF8());
        std::fflush (stdout);
    }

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
        for (const auto& [key, expected] : expectations)
        {
            const auto it = values.find (key);

            if (it == values.end())
                fail ("no value for '" + key + "'");
            else if (it->second != expected)
                fail (key + " is '" + it->second + "', expected '" + expected + "'");
        }

        std::printf ("%s\n", failed ? "RESULT: FAILED" : "RESULT: OK");
        return failed ? 1 : 0;
    }

private:
    std::map<String, String> values;
    std::vector<std::pair<String, String>> expectations;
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

        if (args.has ("--all"))
            for (auto* p : set.hidden)
                std::printf ("%-6d %-12lld %-28s (added by the plug-in client)\n", p->getParameterIndex(),
                             (long long) ParameterSet::hostId (*p), p->getName (256).toRawUTF8());

        return report.finish();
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

        if (! applySettings (*instance))
            return report.finish();

        // Parameters moved during playback: every one whose name starts with a given prefix.
        const ParameterSet set (*instance, vst3);
        std::vector<juce::AudioProcessorParameter*> automated;
        const auto prefixes = juce::StringArray::fromTokens (args.get ("--random-automation"), ",", "");

        for (auto* p : set.ours)
            for (const auto& prefix : prefixes)
                if (prefix.trim() == "*" || (prefix.trim().isNotEmpty() && p->getName (256).startsWith (prefix.trim())))
                {
                    automated.push_back (p);
                    break;
                }

        if (args.has ("--random-automation"))
            report.set ("automated", String ((int) automated.size()));

        std::mt19937 random ((std::uint32_t) args.get ("--seed", "1").getLargeIntValue());
        std::uniform_real_distribution<float> uniform (0.0f, 1.0f);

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

            for (auto* p : automated)
                if (uniform (random) < 0.3f)
                    p->setValueNotifyingHost (uniform (random));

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

        // Far above any level an instrument plays at: garbage, not sound.
        const auto maxPeakDb = args.get ("--max-peak-db", "24").getFloatValue();
        report.check (juce::Decibels::gainToDecibels (peak, -200.0f) <= maxPeakDb,
                      "peak " + String (juce::Decibels::gainToDecibels (peak, -200.0f), 1) + " dBFS is above " + String (maxPeakDb, 1) + " dBFS");

        if (writeWav (outFile, output, sampleRate))
            report.set ("wav", outFile.getFullPathName());

        return report.finish();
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

    //==============================================================================
    /** The VST3 client appends its own trailer to the plug-in's bytes (8 zero bytes, a value
        tree, its size, "JUCEPrivateData"). Damage goes to the plug-in's bytes only: the
        client's own reading of a damaged trailer is not the plug-in's code.
    */
    static juce::MemoryBlock splitClientTrailer (juce::MemoryBlock& bytes)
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
        "  params [--all]    the plug-in's parameters (--all: also those the VST3 client adds)\n"
        "  render            --out file.wav --rate 48000 --block 512 --seconds 5 [--channels 1|2]\n"
        "                    [--midi file.mid] [--set name=0..1 | name=raw:<value>]...\n"
        "                    [--state-in file] [--state-out file] [--max-peak-db 24]\n"
        "                    [--random-automation prefix1,prefix2 (or *) --seed N]\n"
        "  state-roundtrip   random values, save, restore into a fresh instance, compare [--seed N]\n"
        "  random-state      damaged and random state must leave the parameters alone [--rounds N --seed N]\n"
        "every command: --expect key=value (repeatable) checks a reported line");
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

    {
        Session session (args, report);
        const auto command = args.positional[0];

        if (command == "info")                 result = session.info();
        else if (command == "params")          result = session.params();
        else if (command == "render")          result = session.render();
        else if (command == "state-roundtrip") result = session.stateRoundTrip();
        else if (command == "random-state")    result = session.randomState();
        else                                   printUsage();
    }

    // Let the plug-ins' pending messages run before the modules are unloaded.
    pumpMessages (10);
    return result;
}
