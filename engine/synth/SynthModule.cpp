// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/synth/SynthModule.h"

#include "core/Folders.h"
#include "core/ParameterFactories.h"

#include <algorithm>
#include <map>

namespace ombrixal
{
namespace
{
// Files (not folders) of a folder whose extension matches, ignoring case: names are
// case-sensitive here but the formats come from a system where they are not.
juce::Array<juce::File> listFilesWithExtension (const juce::File& folder, const juce::String& extension)
{
    juce::Array<juce::File> result;

    if (! folder.isDirectory())
        return result;

    // The false keeps the search to the folder itself, without subfolders. The extension compared
    // includes its dot, so callers pass ".wav" and not "wav".
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
        if (entry.getFile().getFileExtension().equalsIgnoreCase (extension))
            result.add (entry.getFile());

    return result;
}

bool tagIs (const juce::XmlElement& element, const char* name)
{
    return element.getTagName().equalsIgnoreCase (name);
}

const juce::XmlElement* findChildIgnoringCase (const juce::XmlElement& parent, const char* name)
{
    for (auto* child : parent.getChildIterator())
        if (tagIs (*child, name))
            return child;

    return nullptr;
}

// The file of this name in the listing: the exact name first, then ignoring case.
juce::File findByName (const juce::Array<juce::File>& files, const juce::String& name)
{
    // Two passes, so that an exact match late in the listing still beats an earlier one that
    // differs in case, where a folder holds both "Kick.wav" and "kick.wav".
    for (const auto& file : files)
        if (file.getFileName() == name)
            return file;

    for (const auto& file : files)
        if (file.getFileName().equalsIgnoreCase (name))
            return file;

    return {};
}

// Pieces of a name split at every '-', empty pieces kept.
juce::StringArray splitAtDashes (const juce::String& text)
{
    juce::StringArray pieces;
    int start = 0;

    // The text after the last dash is also a piece, so the result is never empty. "Piano-2-60"
    // gives "Piano", "2", "60", and "A--60" gives "A", "", "60".
    for (;;)
    {
        const int dash = text.indexOfChar (start, '-');

        if (dash < 0)
        {
            pieces.add (text.substring (start));
            return pieces;
        }

        pieces.add (text.substring (start, dash));
        start = dash + 1;
    }
}

// Sample names read as name-layer-root, with any further pieces ignored. An absent or non-numeric
// piece counts as 0.
int layerNumberOf (const juce::File& file)  { return splitAtDashes (file.getFileNameWithoutExtension())[1].getIntValue(); }
int rootNoteOf (const juce::File& file)     { return splitAtDashes (file.getFileNameWithoutExtension())[2].getIntValue(); }

using LayerList = std::vector<std::unique_ptr<SampleLayer>>;
} // namespace

//==============================================================================
SynthModule::SynthModule (const juce::String& moduleID, const juce::String& displayName)
    : ModuleBase (moduleID, displayName),
      juce::Thread ("MivoSynthModule"),
      sourceFolder (getSourcesFolder().getChildFile (defaultSourceName))
{
    // Makes the loader's first pass load the default folder. The thread itself starts only in
    // prepare.
    reloadRequested = true;
}

SynthModule::~SynthModule()
{
    // Waits without a time limit, as the loader edits the voices and sounds that are cleared
    // below. The loading loops test threadShouldExit between recordings, so the wait lasts about
    // one recording at most.
    stopThread (-1);

    // The sounds point into the sound manager's zones: let them go first.
    synth.clearSounds();
    synth.clearVoices();
}

juce::File SynthModule::getSourcesFolder()
{
    return Folders::getSourcesFolder ("Ombrixal", "Ombrixal Mivo");
}

ParameterList SynthModule::createParameters()
{
    const auto& id = moduleInfo.id;
    const juce::StringArray offOn { "Off", "On" };

    // Units matter to process: both sustains are percentages that it divides by 100 for the
    // voices, while Start Position, Q and Random Pan already run from 0 to 1.
    ParameterList p;
    p.push_back (createFloatParameter (id + "AmpAttack", "Amp Attack", { 0.0f, 10.0f }, 0.0f, squareMapping, secondsText));
    p.push_back (createFloatParameter (id + "AmpDecay", "Amp Decay", { 0.0f, 5.0f }, 3.5f, squareMapping, secondsText));
    p.push_back (createFloatParameter (id + "AmpSustain", "Amp Sustain", { 0.0f, 100.0f }, 0.0f, linearMapping, percentText));
    p.push_back (createFloatParameter (id + "AmpRelease", "Amp Release", { 0.0f, 10.0f }, 1.0f, squareMapping, secondsText));
    p.push_back (createChoiceParameter (id + "Reverse", "Rev", offOn, 0));
    p.push_back (createChoiceParameter (id + "HalfSpeed", "1/2 Speed", offOn, 0));
    p.push_back (createFloatParameter (id + "StartPosition", "Start Position", { 0.0f, 1.0f }, 0.0f, linearMapping, percentOfOneText));
    p.push_back (createFloatParameter (id + "Cutoff", "Cutoff", { 20.0f, 22000.0f }, 22000.0f, fifthPowerMapping, hertzText));
    p.push_back (createFloatParameter (id + "Q", "Q", { 0.0f, 1.0f }, 0.0f, linearMapping, percentOfOneText));
    p.push_back (createFloatParameter (id + "KeyTrack", "Key Track", { 0.0f, 1.0f }, 1.0f, linearMapping, percentOfOneText));
    p.push_back (createFloatParameter (id + "FilterAttack", "Filter Attack", { 0.0f, 10.0f }, 0.0f, squareMapping, secondsText));
    p.push_back (createFloatParameter (id + "FilterDecay", "Filter Decay", { 0.0f, 5.0f }, 3.5f, squareMapping, secondsText));
    p.push_back (createFloatParameter (id + "FilterSustain", "Filter Sustain", { 0.0f, 100.0f }, 0.0f, linearMapping, percentText));
    p.push_back (createFloatParameter (id + "FilterRelease", "Filter Release", { 0.0f, 10.0f }, 1.0f, squareMapping, secondsText));
    p.push_back (createFloatParameter (id + "EnvAmount", "Filter Env", { -1.0f, 1.0f }, 0.0f, linearMapping, percentOfOneText));
    p.push_back (createChoiceParameter (id + "Slope", "Slope", { "12dB", "24dB" }, 0));
    p.push_back (createFloatParameter (id + "SourceGain", "SourceGain", { -24.0f, 12.0f }, -6.0f, linearMapping, decibelsText));
    p.push_back (createFloatParameter (id + "VelocityCurve", "Velocity Curve", { -4.0f, 4.0f }, 0.0f, linearMapping, integerText));
    p.push_back (createFloatParameter (id + "RandomPan", "RandomPan", { 0.0f, 1.0f }, 0.0f, linearMapping, percentOfOneText));
    return p;
}

void SynthModule::reset()
{
    // Only the gain stage is reset; sounding notes and loaded samples are left as they are.
    sourceGain.reset();
}

void SynthModule::prepare (const PrepareInfo& info)
{
    sourceGain.prepare (info);

    {
        // The record is stored before voicesNeedPrepare is raised, so a loader that sees the flag
        // also reads the new record.
        const juce::ScopedLock sl (handOverLock);
        prepareInfo = info;
    }

    // Room for the on-screen keyboard's events of one block.
    keyboardMidi.ensureSize (4096);
    synth.setCurrentPlaybackSampleRate (info.sampleRate);

    // Voices of an earlier load follow on the loader thread, under the busy flag.
    voicesNeedPrepare = true;

    // The first call starts the loader; later calls find it running and leave it to notice the
    // raised flag.
    if (! isThreadRunning())
        startThread (juce::Thread::Priority::normal);
}

bool SynthModule::tryTakeBusyFlag() noexcept
{
    bool expected = false;
    // Never waits, so the audio thread can call it. The strong form does not fail without cause,
    // which would cost a block. Acquire pairs with the release store that frees the flag, so each
    // side sees the other's finished changes to voices and zones.
    return loaderBusy.compare_exchange_strong (expected, true, std::memory_order_acquire);
}

void SynthModule::process (juce::AudioBuffer<float>& buffer, ProcessContext& context)
{
    // try-lock: while the loader holds the sound set, leave the block as it came.
    if (! tryTakeBusyFlag())
        return;

    // Guards against a context that announces more samples than the buffer holds.
    const int numSamples = juce::jmin (context.numSamples, buffer.getNumSamples());

    const float resonance = getParameterValue (q) * 0.95f;
    // Half speed halves the read increment, so a note lasts twice as long and sounds an octave
    // lower.
    const float speed = getParameterValue (halfSpeed) == 1.0f ? 0.5f : 1.0f;

    // The flag must be held here, since the loader deletes these voices. Speed, direction,
    // envelopes and filter also reach notes already sounding, while start position, velocity curve
    // and pan width are read only when a note starts.
    for (auto* voice : samplerVoices)
    {
        voice->setAmpEnvelope (getParameterValue (ampAttack), getParameterValue (ampDecay),
                               getParameterValue (ampSustain) / 100.0f, getParameterValue (ampRelease));
        voice->setReverse (getParameterValue (reverseIndex) != 0.0f);
        voice->setSpeed (speed);
        voice->setStartPosition (getParameterValue (startPositionIndex));
        voice->setFilterEnvelope (getParameterValue (filterAttack), getParameterValue (filterDecay),
                                  getParameterValue (filterSustain) / 100.0f, getParameterValue (filterRelease));
        // Key Track is stored but the voices always track fully.
        voice->setFilter (getParameterValue (slope), getParameterValue (cutoff), resonance, 1.0f, getParameterValue (envAmount));
        voice->setVelocityCurve (getParameterValue (velocityCurveIndex));
        voice->setRandomPan (getParameterValue (randomPanIndex));
    }

    juce::MidiBuffer emptyMidi;
    // Without a MIDI buffer from the context, a local one takes its place, so the on-screen
    // keyboard still plays.
    auto& midi = context.midi != nullptr ? *context.midi : emptyMidi;

    if (numSamples > 0)
    {
        keyboardMidi.clear();
        // The true moves the notes queued by the on-screen keyboard into this scratch buffer. They
        // are then merged into the block's MIDI, so the synthesiser receives a single stream.
        keyboardState.processNextMidiBuffer (keyboardMidi, 0, numSamples, true);

        if (! keyboardMidi.isEmpty())
            midi.addEvents (keyboardMidi, 0, -1, 0);
    }

    // Set before the render so that it applies to the notes this block starts.
    synth.setVoiceLimit (voiceLimit);
    synth.renderNextBlock (buffer, midi, 0, numSamples);

    sourceGain.setParameter (GainStage::gainDb, getParameterValue (sourceGainIndex));
    ProcessContext gainContext;
    gainContext.numSamples = numSamples;
    // The voices add to the buffer, so this gain scales their sum together with anything the
    // buffer held before.
    sourceGain.process (buffer, gainContext);

    // Each path after the flag was taken must reach this line. An early return above it would shut
    // out the loader and silence all later blocks.
    loaderBusy.store (false, std::memory_order_release);
}

void SynthModule::setSource (juce::File folder)
{
    {
        const juce::ScopedLock sl (handOverLock);
        // The folder is stored before the request is raised. Several calls in quick succession may
        // end in a single load of the last folder.
        sourceFolder = folder;
    }

    reloadRequested = true;
}

juce::File SynthModule::getSourceFolder() const
{
    const juce::ScopedLock sl (handOverLock);
    return sourceFolder;
}

//==============================================================================
void SynthModule::run()
{
    while (! threadShouldExit())
    {
        // Take the flag only when there is work: an idle poll must not cost the audio a block.
        if ((reloadRequested.load() || voicesNeedPrepare.load()) && tryTakeBusyFlag())
        {
            try
            {
                // One job per turn, so the audio thread can get the flag in between. Reloading
                // goes first because it builds freshly prepared voices. Each request is lowered
                // before its work starts, so one that arrives during the work is kept for a later
                // pass.
                bool expected = true;

                if (reloadRequested.compare_exchange_strong (expected, false))
                    loadSource();
                else if (voicesNeedPrepare.exchange (false))
                    prepareVoices();
            }
            catch (...)
            {
                // An allocation failure mid-load: keep the thread, drop the half-built set
                // (silence), and report the folder as loaded like any unusable one.
                synth.clearSounds();
                synth.clearVoices();
                // The list holds plain pointers to the voices just deleted. The request was
                // already lowered, so a failed load is not tried again until setSource is called.
                samplerVoices.clear();
                soundManager.clear();
                soundManager.setLoaded (getSourceFolder());
            }

            // Stands after the try block so that the flag is given back whether the work succeeded
            // or threw.
            loaderBusy.store (false, std::memory_order_release);
        }

        // Polls about every 10 ms; stopThread wakes the wait early.
        wait (10);
    }
}

void SynthModule::prepareVoices()
{
    PrepareInfo info;

    {
        // The lock covers only the copy. Preparing the voices may allocate, and prepare or
        // setSource should not have to wait for that.
        const juce::ScopedLock sl (handOverLock);
        info = prepareInfo;
    }

    for (auto* voice : samplerVoices)
        voice->prepare (info);
}

void SynthModule::loadSource()
{
    synth.clearVoices();
    synth.clearSounds();
    // The synthesiser owns the voices and has just deleted them, so these plain pointers must go
    // as well.
    samplerVoices.clear();

    // Only after clearSounds, because each sound points into one of the zones deleted here.
    soundManager.clear();
    soundManager.setState (SoundManager::loading);

    const auto folder = getSourceFolder();
    std::vector<std::unique_ptr<SampleZone>> zones;

    // A usable region map takes precedence. With no map, one that does not parse, or one without a
    // usable region, the folder is read by its file names instead.
    if (! loadRegionMap (folder, zones))
    {
        zones.clear();

        if (! loadWavFolder (folder, zones))
            zones.clear();
    }

    // This overload copies the samples, so both sets exist until the temporary one is cleared just
    // below, before the voices allocate their buffers.
    for (const auto& zone : zones)
        soundManager.addZone (*zone);

    zones.clear();

    // The new voices take the latest prepare record: nothing left to re-prepare.
    voicesNeedPrepare = false;
    // Read after the flag is lowered: a prepare that arrives in between raises it again. At worst
    // the voices are prepared twice, but they never keep an old record.
    PrepareInfo info;

    {
        const juce::ScopedLock sl (handOverLock);
        info = prepareInfo;
    }

    samplerVoices.reserve ((size_t) numVoices);

    for (int i = 0; i < numVoices; ++i)
    {
        auto* voice = new CustomSamplerVoice();
        // The synthesiser takes ownership before prepare runs. If prepare throws, the handler in
        // run still deletes this voice through clearVoices.
        synth.addVoice (voice);
        voice->prepare (info);
        samplerVoices.push_back (voice);
    }

    // One sound per zone. An unusable folder leaves no zones, so the voices exist but no note
    // finds a sound, and the folder is still reported as loaded.
    for (int i = 0; i < soundManager.getNumZones(); ++i)
        synth.addSound (new CustomSamplerSound (soundManager.getZone (i)));

    soundManager.setLoaded (getSourceFolder());
}

//==============================================================================
bool SynthModule::loadRegionMap (const juce::File& folder, std::vector<std::unique_ptr<SampleZone>>& zones)
{
    auto maps = listFilesWithExtension (folder, ".xml");

    if (maps.isEmpty())
        return false;

    // "The first the listing yields" depends on the file system: sort so it does not.
    std::sort (maps.begin(), maps.end(), [] (const juce::File& a, const juce::File& b)
    {
        // Names that differ only in case fall back to an exact comparison, so "Map.xml" and
        // "map.xml" always sort the same way.
        const int order = a.getFileName().compareIgnoreCase (b.getFileName());
        return order != 0 ? order < 0 : a.getFileName() < b.getFileName();
    });

    // Only the first map counts. If it cannot be parsed, the next one is not tried and loadSource
    // turns to the file names.
    const auto mapFile = maps.getFirst();
    const auto root = juce::XmlDocument::parse (mapFile);

    if (root == nullptr)
        return false;

    // The folder is listed once and searched for each region, instead of being scanned again every
    // time.
    const auto allFiles = [&]
    {
        juce::Array<juce::File> files;

        for (const auto& entry : juce::RangedDirectoryIterator (mapFile.getParentDirectory(), false, "*", juce::File::findFiles))
            files.add (entry.getFile());

        return files;
    }();

    // Keys come from a file: ordered maps, so any start key is safe (one outside 0..127 never sounds).
    std::map<int, LayerList> layersOf;
    std::map<int, int> endOf;
    std::map<int, double> rateOf;

    for (auto* region : root->getChildIterator())
    {
        // On shutdown the loop just stops, and the regions read so far are still turned into
        // zones.
        if (threadShouldExit())
            break;

        if (! tagIs (*region, "region"))
            continue;

        const auto* fileName = findChildIgnoringCase (*region, "filename");

        if (fileName == nullptr)
            continue;

        auto text = fileName->getAllSubText();

        // Maps may carry backslash paths. Where '/' is the separator, "Samples\Piano.wav" becomes
        // "Samples/Piano.wav", and the name taken below is "Piano.wav".
        if (text.containsChar ('\\') && juce::File::getSeparatorChar() != '\\')
            text = text.replaceCharacter ('\\', '/');

        // Only the last path component: the recording lies beside the map, never elsewhere.
        const auto name = text.fromLastOccurrenceOf ("/", false, false);
        const auto recording = findByName (allFiles, name);

        // findByName returns an empty File when nothing matches, which fails existsAsFile, so the
        // region is skipped.
        if (name.isEmpty() || ! recording.existsAsFile())
            continue;

        const auto* startKey = findChildIgnoringCase (*region, "startKey");
        const auto* endKey = findChildIgnoringCase (*region, "endKey");
        const auto* startVelocity = findChildIgnoringCase (*region, "startVelocity");
        const auto* endVelocity = findChildIgnoringCase (*region, "endVelocity");

        // A region lacking any of the four limits is skipped; no default is filled in.
        if (startKey == nullptr || endKey == nullptr || startVelocity == nullptr || endVelocity == nullptr)
            continue;

        const int key = startKey->getAllSubText().getIntValue();
        auto layer = std::make_unique<SampleLayer> (recording, startVelocity->getAllSubText().getIntValue(),
                                                    endVelocity->getAllSubText().getIntValue());

        if (! layer->isValid())
            continue;

        // Stored as one past the last key, the same convention as in loadWavFolder: an endKey of
        // 59 is kept as 60 and becomes 59 again below. Regions with the same startKey share a
        // zone, where the last valid one sets the end and the rate.
        endOf[key] = endKey->getAllSubText().getIntValue() + 1;
        rateOf[key] = layer->sampleRate;
        layersOf[key].push_back (std::move (layer));
    }

    if (layersOf.empty())
        return false;

    for (auto& [key, layers] : layersOf)
    {
        auto zone = std::make_unique<SampleZone>();
        // The start key is also the root, so it plays at the recorded pitch and the keys above it
        // are transposed upwards.
        zone->lowNote = zone->rootNote = key;
        zone->highNote = endOf[key] - 1;
        zone->layers = std::move (layers);
        zone->sampleRate = rateOf[key];
        zones.push_back (std::move (zone));
    }

    return true;
}

bool SynthModule::isInvalidSampleName (const juce::File& file)
{
    const auto pieces = splitAtDashes (file.getFileNameWithoutExtension());

    if (pieces.size() < 3)
        return true;

    // The cast turns a negative number into a huge one, so a single comparison checks both ends.
    // "Piano-99-127" passes; "Piano-100-60" and "Piano-1-128" do not.
    return (unsigned int) pieces[1].getIntValue() > 99u || (unsigned int) pieces[2].getIntValue() > 127u;
}

juce::Array<juce::File> SynthModule::findSampleFiles (const juce::File& folder)
{
    auto files = listFilesWithExtension (folder, ".wav");
    // Filtered before sorting, because the comparison below relies on the layer and root pieces
    // that only valid names have.
    files.removeIf ([] (const juce::File& f) { return isInvalidSampleName (f); });

    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        // Grouping by root is what lets loadWavFolder end each zone at the next root. Comparing
        // numbers rather than text puts layer 2 before layer 10.
        const int rootA = rootNoteOf (a), rootB = rootNoteOf (b);

        if (rootA != rootB)
            return rootA < rootB;

        const int layerA = layerNumberOf (a), layerB = layerNumberOf (b);

        if (layerA != layerB)
            return layerA < layerB;

        return a.getFileName() < b.getFileName();   // ties: a fixed order all the same
    });

    return files;
}

bool SynthModule::loadWavFolder (const juce::File& folder, std::vector<std::unique_ptr<SampleZone>>& zones)
{
    const auto files = findSampleFiles (folder);

    if (files.isEmpty())
        return false;

    std::map<int, LayerList> layersOf;
    std::map<int, int> endOf;
    std::map<int, double> rateOf;
    // -1 means no recording accepted yet; it cannot clash with a real root, as those run from 0 to
    // 127.
    int previousRoot = -1;

    for (const auto& file : files)
    {
        if (threadShouldExit())
            break;

        const int root = rootNoteOf (file);
        // The velocity range is provisional: the real split needs the number of layers per root,
        // known only after the loop.
        auto layer = std::make_unique<SampleLayer> (file, 0, 127);

        // An unreadable recording is skipped; the rest of the folder still loads.
        if (! layer->isValid())
            continue;

        // Each root ends the zone before it. With roots 36, 36, 40, the second 36 writes 36 for
        // itself, then 40 overwrites that, so the first zone covers 36 to 39. A skipped recording
        // never gets here, so the zone below stretches across its gap.
        if (previousRoot >= 0)
            endOf[previousRoot] = root;

        previousRoot = root;
        rateOf[root] = layer->sampleRate;
        layersOf[root].push_back (std::move (layer));
    }

    if (layersOf.empty())
        return false;

    // No root follows the last one, so its zone covers that single note, and higher notes stay
    // silent.
    endOf[previousRoot] = previousRoot + 1;

    for (auto& [root, layers] : layersOf)
    {
        const int count = (int) layers.size();
        // Every entry got at least one layer, so count is not zero. Three layers give a step of 42
        // and the ranges 0..42, 42..84 and 84..127. The last one takes up the rounding remainder.
        // At a shared bound such as 42, findLayer picks the first match, the lower layer.
        const int step = (int) (127.0 / count);

        for (int i = 0; i < count; ++i)
        {
            layers[(size_t) i]->lowVelocity = i * step;
            layers[(size_t) i]->highVelocity = i == count - 1 ? 127 : (i + 1) * step;
        }

        auto zone = std::make_unique<SampleZone>();
        zone->lowNote = zone->rootNote = root;
        // Turns the exclusive end back into the inclusive high note that appliesToNote compares
        // with.
        zone->highNote = endOf[root] - 1;
        zone->layers = std::move (layers);
        zone->sampleRate = rateOf[root];
        zones.push_back (std::move (zone));
    }

    return true;
}

} // namespace ombrixal
