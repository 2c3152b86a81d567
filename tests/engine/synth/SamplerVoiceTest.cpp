// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/synth/CustomSamplerVoice.h"
#include "engine/synth/ombrixal_Synthesizer.h"
#include "support/AllocationCounter.h"
#include "support/SampleFixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using ombrixal::CustomSamplerVoice;
using ombrixal::SampleZone;

/** A synthesiser with voices and in-memory zones, driven the way the sampler module drives it. */
struct VoiceRig
{
    // Builds the synth first and the parameters last, because setParameters reaches only the
    // voices already in the list. The blockSize given to the voices is the longest piece they are
    // prepared for; render may ask for more.
    explicit VoiceRig (int numVoices = 40, double sampleRate = 44100.0, int blockSize = 512, int channels = 2)
        : rate (sampleRate), outputChannels (channels)
    {
        synth.setCurrentPlaybackSampleRate (sampleRate);

        for (int i = 0; i < numVoices; ++i)
        {
            // Handed over to the synth, which drops it in clearVoices. The voices list keeps plain
            // pointers for the tests to look into.
            auto* voice = new CustomSamplerVoice();
            synth.addVoice (voice);
            voice->prepare ({ sampleRate, 2, blockSize });
            voices.push_back (voice);
        }

        // Fewer than the 40 voices created by default, so a stolen voice can fade out on its own
        // while a spare one starts the new note.
        synth.setVoiceLimit (16);
        setParameters();
    }

    // The sounds hold plain pointers into zones, and zones, declared after synth, is destroyed
    // before it. Clearing the synth here lets go of those pointers while the zones still exist.
    ~VoiceRig()
    {
        synth.clearSounds();
        synth.clearVoices();
    }

    void addZone (int low, int root, int high, std::vector<std::unique_ptr<ombrixal::SampleLayer>> layers, double zoneRate = 44100.0)
    {
        // Held by unique_ptr so that a zone keeps its address when the list grows; the sound below
        // stores that address.
        zones.push_back (std::make_unique<SampleZone> ("sound", low, root, high, layers, zoneRate));
        synth.addSound (new ombrixal::CustomSamplerSound (zones.back().get()));
    }

    // Adds a zone with a single layer for all velocities. The default 441 Hz at 44100 is a period
    // of exactly 100 frames.
    void addSine (int low, int root, int high, double hz = 441.0, int frames = 88200, int channels = 1, double zoneRate = 44100.0)
    {
        std::vector<std::unique_ptr<ombrixal::SampleLayer>> layers;
        layers.push_back (test::makeLayer (test::sineBuffer (hz, zoneRate, frames, channels), 0, 127, zoneRate));
        addZone (low, root, high, std::move (layers), zoneRate);
    }

    // A plain voice: no attack or decay, full sustain, the filter wide open.
    void setParameters (float speed = 1.0f, bool reverse = false, float start = 0.0f, float pan = 0.0f, float release = 0.1f)
    {
        // Writes every setting on every voice, so a call that passes only one argument puts the
        // others back to their defaults.
        for (auto* v : voices)
        {
            v->setAmpEnvelope (0.0f, 0.0f, 1.0f, release);
            v->setFilterEnvelope (0.0f, 0.0f, 1.0f, 0.1f);
            v->setFilter (1.0f, 22000.0f, 0.0f, 1.0f, 0.0f);
            v->setSpeed (speed);
            v->setReverse (reverse);
            v->setStartPosition (start);
            v->setRandomPan (pan);
            v->setVelocityCurve (0.0f);
        }
    }

    // Renders into a new, cleared buffer and continues where the call before stopped. Events in
    // midi count from the start of this buffer.
    juce::AudioBuffer<float> render (int numSamples, juce::MidiBuffer midi = {})
    {
        juce::AudioBuffer<float> out (outputChannels, numSamples);
        out.clear();
        synth.renderNextBlock (out, midi, 0, numSamples);
        return out;
    }

    // Voices in a normal or fast release still count, so the number can exceed the voice limit.
    int activeVoices() const
    {
        int n = 0;
        for (auto* v : voices)
            n += v->isVoiceActive() ? 1 : 0;
        return n;
    }

    // Returns the first match in the order of creation, or null. The flag tells a stolen voice
    // that is fading out from one that plays the same key normally.
    CustomSamplerVoice* voicePlaying (int note, bool fastReleasing)
    {
        for (auto* v : voices)
            if (v->getCurrentlyPlayingNote() == note && v->isFastReleasing() == fastReleasing)
                return v;
        return nullptr;
    }

    double rate;
    int outputChannels;
    ombrixal::ombrixal_Synthesizer synth;
    std::vector<CustomSamplerVoice*> voices;
    std::vector<std::unique_ptr<SampleZone>> zones;
};

// Puts the wheel before the note at the same sample position. A MidiBuffer keeps that order, so
// the bend is already known when the voice starts. A negative wheel sends no wheel event; 8192 is
// the centre.
juce::MidiBuffer noteAt (int note, float velocity = 1.0f, int pitchWheel = -1)
{
    juce::MidiBuffer midi;
    if (pitchWheel >= 0)
        midi.addEvent (juce::MidiMessage::pitchWheel (1, pitchWheel), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, note, velocity), 0);
    return midi;
}
} // namespace

TEST (SamplerVoice, PitchFollowsRootSpeedRatesAndWheel)
{
    struct Case { int note; float speed; int wheel; double zoneRate; double expectedHz; float expectedBend; };
    // The range of the wheel is two semitones each way. Its top value falls one step short: (16383
    // - 8192) / 8192 * 2 = 1.99976. The zone at 22050 Hz also has 100 frames per period, so the
    // voice must advance by half a frame per output sample to give 220.5 Hz.
    const Case cases[] = {
        { 81, 1.0f, 8192, 44100.0, 882.0, 0.0f },                                  // an octave up
        { 69, 0.5f, 8192, 44100.0, 220.5, 0.0f },                                  // half speed
        { 57, 1.0f, 8192, 44100.0, 220.5, 0.0f },
        { 69, 1.0f, 8192, 22050.0, 220.5, 0.0f },                                  // zone recorded at half the rate
        { 69, 1.0f, 0, 44100.0, 441.0 * std::pow (2.0, -2.0 / 12.0), -2.0f },      // wheel extremes
        { 69, 1.0f, 16383, 44100.0, 441.0 * std::pow (2.0, 1.99976 / 12.0), 1.99976f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.note) + " " + juce::String (c.speed) + " " + juce::String (c.wheel));
        VoiceRig rig;
        // The sine keeps 441 Hz at the zone's own rate.
        rig.addSine (0, 69, 127, 441.0 * c.zoneRate / 44100.0, 88200, 1, c.zoneRate);
        rig.setParameters (c.speed);

        auto out = rig.render (8192, noteAt (c.note, 1.0f, c.wheel));
        // Measured from sample 2048 on, so the onset of the note does not count.
        EXPECT_NEAR (test::measureFrequency (out, 2048, 8192, 44100.0), c.expectedHz, c.expectedHz * 1e-3);
        EXPECT_NEAR (rig.voicePlaying (c.note, false)->getPitchBend(), c.expectedBend, 1e-4f);
    }

    // At the root with equal rates the voice advances exactly one frame per sample.
    VoiceRig rig;
    rig.addSine (0, 69, 127);
    rig.render (100, noteAt (69));
    // Exact, since a step of 1.0 added 100 times has no rounding error.
    EXPECT_EQ (rig.voicePlaying (69, false)->getReadPosition(), 100.0);
}

TEST (SamplerVoice, VelocityCurveShapesTheGainAndPicksTheLayer)
{
    struct Case { float velocity; float curve; float gain; float tolerance; };
    // The gain runs from 0.001 to 1: 0.001 + 0.999 * 0.5 = 0.5005. With curve 4 the velocity first
    // becomes (e^2 - 1) / (e^4 - 1) = 0.1192, which gives 0.1201. A negative curve bends the other
    // way, to 0.88.
    const Case cases[] = {
        { 0.0f, 0.0f, 0.001f, 1e-7f }, { 1.0f, 0.0f, 1.0f, 1e-6f }, { 0.5f, 0.0f, 0.5005f, 1e-6f },
        { 0.5f, 0.005f, 0.5005f, 1e-6f },                        // below 0.01 the curve is linear
        { 0.5f, 4.0f, 0.1201f, 1e-4f }, { 0.5f, -4.0f, 0.88f, 1e-3f },
        { 0.0f, 4.0f, 0.001f, 1e-6f }, { 1.0f, -4.0f, 1.0f, 1e-5f } };

    for (const auto& c : cases)
        EXPECT_NEAR (CustomSamplerVoice::velocityToGain (c.velocity, c.curve), c.gain, c.tolerance) << c.velocity << " " << c.curve;

    // The layer index is trunc (127 g): 0.5005 gives 63, the upper layer of a 0..62 / 63..127 split.
    std::vector<std::unique_ptr<ombrixal::SampleLayer>> layers;
    // The layers differ in length so that the frame count tells which one was found: 10 and 20
    // frames, each plus four frames of padding.
    layers.push_back (test::makeLayer (juce::AudioBuffer<float> (1, 10), 0, 62));
    layers.push_back (test::makeLayer (juce::AudioBuffer<float> (1, 20), 63, 127));
    SampleZone zone ("sound", 0, 60, 127, layers, 44100.0);
    ombrixal::CustomSamplerSound sound (&zone);
    EXPECT_EQ (sound.findLayer (0.5005f)->getNumSamples(), 24);
    // 127 * 0.4 = 50.8, cut to 50, is in the lower layer.
    EXPECT_EQ (sound.findLayer (0.4f)->getNumSamples(), 14);
    EXPECT_EQ (sound.findLayer (0.001f)->getNumSamples(), 14);
}

TEST (SamplerVoice, RandomPanKeepsTheSumAndMonoOutputsAverage)
{
    VoiceRig rig;
    rig.addSine (0, 69, 127);

    rig.render (16, noteAt (69, 1.0f));
    EXPECT_EQ (rig.voices[0]->getLeftGain(), rig.voices[0]->getRightGain());

    rig.setParameters (1.0f, false, 0.0f, 1.0f);
    std::set<float> lefts;

    for (int i = 0; i < 50; ++i)
    {
        // Channel 0 means all channels, and false stops the voices without a tail. Otherwise
        // voicePlaying could return the voice of the round before.
        rig.synth.allNotesOff (0, false);
        rig.render (16, noteAt (69, 0.5f));
        auto* v = rig.voicePlaying (69, false);
        const float g = v->getVelocityGain();
        // The limits are open at one end only: left may take the whole 2 g and leave right at 0,
        // but not the reverse.
        EXPECT_GT (v->getLeftGain(), 0.0f);
        EXPECT_LE (v->getLeftGain(), 2.0f * g);
        EXPECT_GE (v->getRightGain(), 0.0f);
        EXPECT_LT (v->getRightGain(), 2.0f * g);
        EXPECT_NEAR (v->getLeftGain() + v->getRightGain(), 2.0f * g, 1e-6f);
        lefts.insert (v->getLeftGain());
    }

    // A few equal draws in 50 are allowed.
    EXPECT_GT (lefts.size(), 40u);   // the pan really moves

    // A mono layer sounds on both outputs; a one-channel output gets the average.
    VoiceRig stereo (40, 44100.0, 512, 2), mono (40, 44100.0, 512, 1);
    stereo.addSine (0, 69, 127);
    mono.addSine (0, 69, 127);
    const auto s = stereo.render (512, noteAt (69));
    const auto m = mono.render (512, noteAt (69));
    EXPECT_GT (test::rms (s, 1, 0, 512), 0.1f);
    for (int i = 0; i < 512; ++i)
        EXPECT_NEAR (m.getSample (0, i), 0.5f * (s.getSample (0, i) + s.getSample (1, i)), 1e-6f);
}

TEST (SamplerVoice, SeventeenthNoteFastReleasesTheOldestInnerVoice)
{
    VoiceRig rig;
    // Ten seconds of sample, so no voice reaches its end during the test and changes the count.
    rig.addSine (0, 60, 127, 441.0, 441000);

    for (int note = 50; note <= 65; ++note)
        rig.synth.noteOn (1, note, 0.8f);
    EXPECT_EQ (rig.activeVoices(), 16);

    // 50 (oldest) holds the lowest key and 65 the highest: 51 goes.
    rig.synth.noteOn (1, 70, 0.8f);
    // 16 sounding voices plus the stolen one, which is still fading.
    EXPECT_EQ (rig.activeVoices(), 17);
    auto* stolen = rig.voicePlaying (51, true);
    ASSERT_NE (stolen, nullptr);
    EXPECT_NE (rig.voicePlaying (70, false), nullptr);

    // Never stolen twice, and a further note-off leaves its fast release running.
    rig.synth.noteOn (1, 71, 0.8f);
    EXPECT_TRUE (stolen->isFastReleasing());
    EXPECT_NE (rig.voicePlaying (52, true), nullptr);
    rig.synth.noteOff (1, 51, 0.0f, true);
    EXPECT_TRUE (stolen->isFastReleasing());

    // Its 50 ms release ends it; the voice is free again and its flag cleared.
    rig.render (4410);
    // 4410 samples are 100 ms, twice the length of the fast release.
    EXPECT_FALSE (stolen->isVoiceActive());
    EXPECT_FALSE (stolen->isFastReleasing());

    // At the limit a note played again steals its own sounding voice first.
    auto* first60 = rig.voicePlaying (60, false);
    // Keys 50, 53 to 65, 70 and 71 are held now, which is 16 again. By age 53 would have to go, so
    // this shows that the same key takes precedence.
    rig.synth.noteOn (1, 60, 0.8f);
    EXPECT_TRUE (first60->isFastReleasing());

    // Below the limit the old voice gets a normal release and a new one starts.
    VoiceRig few;
    few.addSine (0, 60, 127, 441.0, 441000);
    few.synth.noteOn (1, 60, 0.8f);
    // Fetched before the second note-on, because after it two voices on key 60 match the same
    // search.
    auto* old = few.voicePlaying (60, false);
    few.synth.noteOn (1, 60, 0.8f);
    EXPECT_FALSE (old->isFastReleasing());
    EXPECT_EQ (old->getAmpEnvelope().getState(), ombrixal::VoiceEnvelope::release);
    EXPECT_EQ (few.activeVoices(), 2);
}

TEST (SamplerVoice, NoteInAVelocityGapFreesItsVoiceAtOnce)
{
    VoiceRig rig;
    std::vector<std::unique_ptr<ombrixal::SampleLayer>> layers;
    layers.push_back (test::makeLayer (test::sineBuffer (441.0, 44100.0, 44100), 0, 40));
    layers.push_back (test::makeLayer (test::sineBuffer (441.0, 44100.0, 44100), 80, 127));
    rig.addZone (0, 60, 127, std::move (layers));

    // Velocity 0.5 has gain 0.5005 and so index 63, between the layers that end at 40 and start at
    // 80. There are more notes than the limit of 16, so voices that stayed reserved would show in
    // the count.
    for (int i = 0; i < 20; ++i)
        rig.synth.noteOn (1, 40 + i, 0.5f);   // index 63: no layer
    EXPECT_EQ (rig.activeVoices(), 0);

    rig.synth.noteOn (1, 60, 1.0f);
    EXPECT_EQ (rig.activeVoices(), 1);
    EXPECT_GT (test::rms (rig.render (512), 0, 0, 512), 0.1f);
}

TEST (SamplerVoice, StartPositionAndReverseAtTheEndsReadNothingOutside)
{
    struct Case { bool reverse; float start; bool sounds; };
    // In reverse the start position counts from the end, so 1.0 leaves nothing to play in either
    // direction. The nextafter value is the largest float below 1 and checks the last position
    // before that edge.
    const Case cases[] = {
        { false, 1.0f, false }, { true, 1.0f, false },
        { false, std::nextafter (1.0f, 0.0f), false }, { true, std::nextafter (1.0f, 0.0f), false },
        { false, 0.0f, true }, { true, 0.0f, true }, { true, 0.5f, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.reverse) + " " + juce::String (c.start, 8));
        VoiceRig rig;
        rig.addSine (0, 60, 127, 441.0, 44100, 2);
        rig.setParameters (1.0f, c.reverse, c.start);

        const auto out = rig.render (512, noteAt (60));
        const auto level = test::rms (out, 0, 0, 512);
        EXPECT_TRUE (std::isfinite (level));
        EXPECT_EQ (level > 0.05f, c.sounds);
        // A note with nothing to play must also give its voice back, not just stay silent.
        EXPECT_EQ (rig.activeVoices(), c.sounds ? 1 : 0);
    }

    // Reverse from 0 starts at the last frame: the four trailing zero frames come first.
    VoiceRig rig;
    rig.addSine (0, 60, 127, 441.0, 44100, 2);
    rig.setParameters (1.0f, true, 0.0f);
    const auto out = rig.render (64, noteAt (60));
    EXPECT_EQ (out.getSample (0, 0), 0.0f);
    EXPECT_EQ (out.getSample (0, 2), 0.0f);
    // Eight frames back from the last frame, 44103, is frame 44095. That is inside the recording
    // and away from a zero crossing of the sine.
    EXPECT_NE (out.getSample (0, 8), 0.0f);
}

TEST (SamplerVoice, SampleEndEndsTheNoteAndItsSubBlockIsSilent)
{
    VoiceRig rig (40, 44100.0, 64);
    rig.addSine (0, 60, 127, 441.0, 400);   // 404 frames with the padding: ends in the seventh block

    juce::AudioBuffer<float> blocks[8];
    // Only the first block brings the note; the others let it run on.
    for (int b = 0; b < 8; ++b)
        blocks[b] = rig.render (64, b == 0 ? noteAt (60) : juce::MidiBuffer());

    EXPECT_GT (test::rms (blocks[5], 0, 0, 64), 0.05f);
    // This block covers frames 384 to 447 and the sample ends at 404. The whole block is silent,
    // including the 16 recorded frames it could still have played.
    EXPECT_EQ (blocks[6].getMagnitude (0, 64), 0.0f);
    EXPECT_EQ (rig.activeVoices(), 0);
}

TEST (SamplerVoice, LongRendersRunInPreparedChunksWithoutAllocating)
{
    VoiceRig whole (40, 44100.0, 64), pieces (40, 44100.0, 64);
    // Both rigs get the same zone and a filter that is partly closed, so a filter state lost or
    // reset between chunks would show in the comparison.
    for (auto* rig : { &whole, &pieces })
    {
        rig->addSine (0, 60, 127, 441.0, 44100, 2);
        for (auto* v : rig->voices)
            v->setFilter (1.0f, 2000.0f, 0.5f, 1.0f, 0.5f);
    }

    // Buffers and events are made before the guard starts, because creating them allocates.
    juce::AudioBuffer<float> out (2, 512), chunked (2, 512);
    out.clear();
    chunked.clear();
    // Four semitones above the root, so the read position moves in fractions of a frame and has to
    // be carried exactly over each chunk border.
    auto midi = noteAt (64);

    {
        test::AllocationGuard guard;
        whole.synth.renderNextBlock (out, midi, 0, 512);   // 8 times the prepared block
        EXPECT_EQ (guard.count(), 0);
    }

    for (int start = 0; start < 512; start += 64)
    {
        // The note belongs to the first piece only. In a later one it would start again.
        juce::MidiBuffer events;
        if (start == 0)
            events = midi;
        pieces.synth.renderNextBlock (chunked, events, start, 64);
    }

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (out.getSample (c, i), chunked.getSample (c, i)) << i;
    // Two silent buffers would be equal as well.
    EXPECT_GT (test::rms (out, 0, 256, 256), 0.01f);
}
