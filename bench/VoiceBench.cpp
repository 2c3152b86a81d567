// SPDX-License-Identifier: GPL-3.0-or-later
// Sampler voice rendering at 48 kHz (blocks 64 and 512), against FluidSynth as the anchor, and
// the load time and peak memory of a large generated source.
//
//   rt_fraction          CPU time per block / the block's duration
//   us_per_voice_second  CPU microseconds per second of one sounding voice
#include "core/Folders.h"
#include "engine/synth/CustomSamplerVoice.h"
#include "engine/synth/SynthModule.h"
#include "engine/synth/ombrixal_Synthesizer.h"
#include "tools/SampleSynthesis.h"

#include <benchmark/benchmark.h>

#if MIVO_HAVE_FLUIDSYNTH
 #include <fluidsynth.h>
#endif

#include <cstring>
#include <fstream>

namespace
{
// Times the sampler's voices playing held chords, the same kind of chord in FluidSynth where that
// is available, and the loading of a big folder of WAV files. The sampler benchmarks share one
// long generated recording and a SamplerRig, which sets the voice parameters again before each
// rendered block. Both kinds of voice benchmark report through setCounters, so their figures
// compare directly. The loading benchmark instead measures wall-clock time by hand and reads the
// process's memory figures from /proc.
constexpr double hostRate = 48000.0;
constexpr double sampleRate = 44100.0;

// An inverted rate is the elapsed time divided by the value given. For 1000 blocks of 512 the
// audio lasts 10.67 s; if they took 0.1067 s, rt_fraction is 0.01, and with 16 voices
// us_per_voice_second is 10000 / 16 = 625.
void setCounters (benchmark::State& state, int blockSize, double voices)
{
    const double audioSeconds = (double) state.iterations() * blockSize / hostRate;
    state.counters["rt_fraction"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["us_per_voice_second"] = benchmark::Counter (audioSeconds * voices / 1.0e6,
                                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["voices"] = voices;
}

// A 30 s stereo e-piano recording: long enough that no note ends while it is measured.
const juce::AudioBuffer<float>& longRecording()
{
    // Built on the first call and shared by every rig after that. The loop below repeats the first
    // eighth, 165375 frames or 3.75 s, over the rest; it reads only from that eighth and writes
    // only after it, so the source stays intact.
    static const auto buffer = []
    {
        const int frames = (int) (30.0 * sampleRate);
        // The padding frames after the recording stay at zero from the clear, and the layer's
        // length leaves them out.
        juce::AudioBuffer<float> b (2, frames + ombrixal::SampleLayer::paddingFrames);
        b.clear();
        mivo::samples::renderElectricPianoNote (b.getWritePointer (0), frames, sampleRate, 60, 1, 2, 0.8f);
        b.copyFrom (1, 0, b, 0, 0, frames);
        // Hold a steady level: the tone's own decay would only make the numbers depend on time.
        for (int c = 0; c < 2; ++c)
            for (int i = frames / 8; i < frames; ++i)
                b.setSample (c, i, b.getSample (c, i % (frames / 8)));
        return b;
    }();
    return buffer;
}

/** 40 voices over one full-range zone, set as the sampler module sets them each block:
    24 dB slope, cutoff 1.5 kHz, Q 0.5, the filter envelope on (amount 0.5, 3.5 s decay). */
struct SamplerRig
{
    explicit SamplerRig (int blockSize)
    {
        auto layer = std::make_unique<ombrixal::SampleLayer>();
        layer->samples = longRecording();
        layer->lengthInSamples = layer->samples.getNumSamples() - ombrixal::SampleLayer::paddingFrames;
        layer->sampleRate = sampleRate;
        std::vector<std::unique_ptr<ombrixal::SampleLayer>> layers;
        layers.push_back (std::move (layer));
        zone = std::make_unique<ombrixal::SampleZone> ("sound", 0, 60, 127, layers, sampleRate);

        synth.setCurrentPlaybackSampleRate (hostRate);

        for (int i = 0; i < ombrixal::SynthModule::numVoices; ++i)
        {
            // The synth takes the voice over; the pointers in voices are only for setting
            // parameters and counting, and must not be deleted here.
            auto* v = new ombrixal::CustomSamplerVoice();
            synth.addVoice (v);
            v->prepare ({ hostRate, 2, blockSize });
            voices.push_back (v);
        }

        // The sound is given a plain pointer to the zone, so the zone has to outlive it.
        synth.addSound (new ombrixal::CustomSamplerSound (zone.get()));
        output.setSize (2, blockSize);
    }

    ~SamplerRig()
    {
        synth.clearSounds();
        synth.clearVoices();
    }

    // Called from render, so its cost counts in every measured block.
    void pushParameters()
    {
        for (auto* v : voices)
        {
            v->setAmpEnvelope (0.0f, 3.5f, 1.0f, 1.0f);
            v->setReverse (false);
            v->setSpeed (1.0f);
            v->setStartPosition (0.0f);
            v->setFilterEnvelope (0.0f, 3.5f, 0.0f, 1.0f);
            // The resonance goes in as 0.5 * 0.95 = 0.475.
            v->setFilter (1.0f, 1500.0f, 0.5f * 0.95f, 1.0f, 0.5f);
            v->setVelocityCurve (0.0f);
            v->setRandomPan (0.5f);
        }

        synth.setVoiceLimit (ombrixal::SynthModule::voiceLimit);
    }

    // The synth adds its voices to what the buffer already holds, so without the clear each block
    // would pile up on the last one.
    void render (juce::MidiBuffer& midi)
    {
        pushParameters();
        output.clear();
        synth.renderNextBlock (output, midi, 0, output.getNumSamples());
    }

    int activeVoices() const
    {
        int n = 0;
        for (auto* v : voices)
            n += v->isVoiceActive() ? 1 : 0;
        return n;
    }

    // Declared before synth and so destroyed after it, which keeps the zone alive for as long as a
    // sound can point to it.
    std::unique_ptr<ombrixal::SampleZone> zone;
    ombrixal::ombrixal_Synthesizer synth;
    std::vector<ombrixal::CustomSamplerVoice*> voices;
    juce::AudioBuffer<float> output;
};

// Sixteen neighbouring semitones, all at sample 0 of the block: a firstNote of 48 gives notes 48
// to 63.
void addChord (juce::MidiBuffer& midi, int firstNote, bool on)
{
    for (int i = 0; i < 16; ++i)
        midi.addEvent (on ? juce::MidiMessage::noteOn (1, firstNote + i, 0.8f)
                          : juce::MidiMessage::noteOff (1, firstNote + i), 0);
}

void BM_SamplerVoices16 (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    const int blockSize = (int) state.range (0);
    SamplerRig rig (blockSize);
    // Restarts after 20 s of audio, 15000 blocks of 64 or 1875 of 512. The recording lasts 30 s at
    // note 60, but the chord's top note, 63, plays about 1.19 times faster and would run out after
    // some 25 s.
    const int restartBlocks = (int) (20.0 * hostRate / blockSize);
    juce::MidiBuffer chord, none;
    addChord (chord, 48, true);
    rig.render (chord);
    int block = 0;

    for (auto _ : state)
    {
        if (++block == restartBlocks)
        {
            state.PauseTiming();
            // Channel 0 means all channels, and false stops the notes at once without a release,
            // so no old tails add to the cost of the new chord.
            rig.synth.allNotesOff (0, false);
            rig.render (chord);
            block = 0;
            state.ResumeTiming();
        }

        rig.render (none);
        benchmark::DoNotOptimize (rig.output.getReadPointer (0));
    }

    setCounters (state, blockSize, 16.0);
    // Read once at the end, as a check on the fixed 16 passed above.
    state.counters["active"] = rig.activeVoices();
}

// 16 sounding voices while 16 stolen ones run their 50 ms fast release: every cycle a new
// chord of 16 notes steals the 16 sounding ones.
void BM_SamplerVoices16Plus16FastReleasing (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    const int blockSize = (int) state.range (0);
    SamplerRig rig (blockSize);
    // Rounds the 50 ms release up to whole blocks and adds one, so stolen voices finish before the
    // next chord steals again: 37.5 blocks of 64 become 39, and 4.69 blocks of 512 become 6.
    const int cycleBlocks = (int) std::ceil (0.05 * hostRate / blockSize) + 1;
    juce::MidiBuffer chords[2], none;
    // Each buffer starts its own chord and then releases the other one. Events at the same
    // position keep the order they were added in, so the new notes arrive while the old are still
    // held and have to steal them; with the note-offs first, the old notes would go into their
    // ordinary release. The ranges 40 to 55 and 64 to 79 do not overlap, so a note-off cannot hit
    // a new note.
    addChord (chords[0], 40, true);
    addChord (chords[1], 64, true);
    addChord (chords[0], 64, false);
    addChord (chords[1], 40, false);
    rig.render (chords[0]);
    int block = 0, cycle = 0, restart = 0;
    const int restartBlocks = (int) (20.0 * hostRate / blockSize);
    for (auto _ : state)
    {
        if (++restart == restartBlocks)
        {
            state.PauseTiming();
            rig.synth.allNotesOff (0, false);
            restart = 0;
            state.ResumeTiming();
        }

        if (++block == cycleBlocks)
        {
            block = 0;
            // Flips between 0 and 1. The chord is rendered with the timing running, so the
            // starting and stealing of notes is part of the result.
            cycle ^= 1;
            rig.render (chords[cycle]);
        }
        else
        {
            rig.render (none);
        }

        benchmark::DoNotOptimize (rig.output.getReadPointer (0));
    }

    setCounters (state, blockSize, 32.0);
}

BENCHMARK (BM_SamplerVoices16)->Arg (64)->Arg (512);
BENCHMARK (BM_SamplerVoices16Plus16FastReleasing)->Arg (64)->Arg (512);

#if MIVO_HAVE_FLUIDSYNTH
// The anchor: FluidSynth 2 with Debian's TimGM6mb SoundFont, preset 4 (electric piano),
// reverb and chorus off, one core, 16 held notes at the same 48 kHz host rate, four-point
// interpolation; cost is per sounding FluidSynth voice (the preset layers some notes).
void BM_FluidSynthVoices16 (benchmark::State& state)
{
    const char* soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

    // Leaves before anything is created, so there is nothing to free on this path.
    if (! juce::File (soundFont).existsAsFile())
    {
        state.SkipWithError ("no SoundFont at /usr/share/sounds/sf2/TimGM6mb.sf2");
        return;
    }

    const int blockSize = (int) state.range (0);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum (settings, "synth.sample-rate", hostRate);
    // Room for four voices on each of the 16 notes, since a preset may use several per note.
    fluid_settings_setint (settings, "synth.polyphony", 64);
    fluid_settings_setint (settings, "synth.reverb.active", 0);
    fluid_settings_setint (settings, "synth.chorus.active", 0);
    fluid_settings_setint (settings, "synth.cpu-cores", 1);
    fluid_synth_t* synth = new_fluid_synth (settings);
    fluid_synth_sfload (synth, soundFont, 1);
    fluid_synth_program_change (synth, 0, 4);
    // Four-point interpolation, like the voices' cubic reading (also FluidSynth's default).
    fluid_synth_set_interp_method (synth, -1, FLUID_INTERP_4THORDER);

    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
    auto play = [&]
    {
        // The first call only releases the notes; the second silences their tails, which would
        // otherwise still count as active voices.
        fluid_synth_all_notes_off (synth, 0);
        fluid_synth_all_sounds_off (synth, 0);
        for (int i = 0; i < 16; ++i)
            fluid_synth_noteon (synth, 0, 48 + i, 100);
    };
    play();
    double voiceSum = 0.0;

    for (auto _ : state)
    {
        // Its notes die away on their own: keep 16 sounding.
        if (fluid_synth_get_active_voice_count (synth) < 16)
        {
            state.PauseTiming();
            play();
            state.ResumeTiming();
        }

        fluid_synth_write_float (synth, blockSize, left.data(), 0, 1, right.data(), 0, 1);
        // The count changes as notes die away, so it is summed per block and averaged below: two
        // voices on each note throughout would give 32.
        voiceSum += fluid_synth_get_active_voice_count (synth);
        benchmark::DoNotOptimize (left.data());
    }

    const double voices = state.iterations() > 0 ? voiceSum / (double) state.iterations() : 0.0;
    setCounters (state, blockSize, voices);   // FluidSynth may run more than one voice per note

    // The synth uses the settings, so it has to go first.
    delete_fluid_synth (synth);
    delete_fluid_settings (settings);
}

BENCHMARK (BM_FluidSynthVoices16)->Arg (64)->Arg (512);
#endif

//==============================================================================
// A large source: 24 roots x 4 layers x 4 s stereo, 24-bit, written once to a temporary folder.
juce::File largeSourceFolder()
{
    static const auto folder = []
    {
        const auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("MivoVoiceBench/Large");

        // 24 roots times 4 layers make 96 files, and a folder with that many is reused as it is,
        // also by later runs. A changed recipe therefore takes effect only once the folder is
        // deleted.
        if (f.getNumberOfChildFiles (juce::File::findFiles, "*.wav") == 96)
            return f;

        f.deleteRecursively();
        f.createDirectory();
        const int frames = (int) (4.0 * sampleRate);
        juce::AudioBuffer<float> b (2, frames);
        juce::WavAudioFormat wav;

        for (int r = 0; r < 24; ++r)
        {
            for (int layer = 0; layer < 4; ++layer)
            {
                // Roots lie three semitones apart, from 24 to 93.
                const int root = 24 + r * 3;
                mivo::samples::renderElectricPianoNote (b.getWritePointer (0), frames, sampleRate, root, layer, 4, 0.8f);
                b.copyFrom (1, 0, b, 0, 0, frames);
                const auto file = f.getChildFile ("Large-" + juce::String (layer) + "-" + juce::String (root) + ".wav");
                // The writer takes over the released stream. Its destruction at the end of each
                // pass completes the WAV header and closes the file.
                std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(),
                                                                                      sampleRate, 2, 24, {}, 0));
                writer->writeFromAudioSampleBuffer (b, 0, frames);
            }
        }

        return f;
    }();
    return folder;
}

// Matches the field only at the start of a line, so callers include the colon. For "VmRSS:   1234
// kB" the number parsing skips the blanks, stops at the unit and gives 1234; a field that is not
// found gives 0.
long readStatusKB (const char* field)
{
    std::ifstream status ("/proc/self/status");
    std::string line;

    while (std::getline (status, line))
        if (line.rfind (field, 0) == 0)
            return std::stol (line.substr (std::strlen (field)));

    return 0;
}

void BM_LoadLargeSource (benchmark::State& state)
{
    const auto folder = largeSourceFolder();
    // A sibling of the sample folder, so nothing put there changes the count of WAV files.
    const juce::File root = folder.getParentDirectory().getChildFile ("root");
    ombrixal::Folders::ScopedRoot redirect (root);
    double peakMB = 0.0, sourceMB = 0.0;

    for (auto _ : state)
    {
        const long before = readStatusKB ("VmRSS:");
        std::ofstream ("/proc/self/clear_refs") << "5";   // restart the peak (VmHWM) from the current size

        const auto start = juce::Time::getMillisecondCounterHiRes();
        {
            ombrixal::SynthModule module;
            module.setSource (folder);
            module.prepare ({ hostRate, 2, 512 });

            // Loading goes on in the background, so the loop polls; the 1 ms sleep also sets how
            // finely the load time is resolved.
            while (! (module.isIdle() && module.getSoundManager().getState() == ombrixal::SoundManager::loaded))
                juce::Thread::sleep (1);

            // Taken inside the scope, so destroying the module does not count as loading time.
            state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
            sourceMB = module.getSoundManager().getMemoryUsageMB();
        }

        // The peak outlasts the module's destruction, so it can be read here. Starting from 51200
        // kB, a peak of 256000 kB gives 200 MB.
        peakMB = (double) (readStatusKB ("VmHWM:") - before) / 1024.0;
    }

    // Both figures come from the last iteration, not from an average.
    state.counters["source_MB"] = sourceMB;
    state.counters["peak_MB"] = peakMB;
}

BENCHMARK (BM_LoadLargeSource)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (3);
} // namespace
