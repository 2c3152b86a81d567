// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/synth/VoiceEnvelope.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using ombrixal::VoiceEnvelope;

// The gain of the next n samples.
std::vector<float> gains (VoiceEnvelope& envelope, int n)
{
    // The envelope multiplies the buffer, so a buffer of ones comes back as the gain itself. Each
    // call moves the envelope on by n samples, and the next call continues from there.
    juce::AudioBuffer<float> ones (1, n);
    juce::FloatVectorOperations::fill (ones.getWritePointer (0), 1.0f, n);
    envelope.applyEnvelopeToBuffer (ones, 0, n);
    return { ones.getReadPointer (0), ones.getReadPointer (0) + n };
}

VoiceEnvelope envelopeWith (VoiceEnvelope::Parameters p)
{
    VoiceEnvelope envelope;
    envelope.setParameters (p);
    return envelope;
}
} // namespace

TEST (VoiceEnvelope, DefaultsAttackDecayAndReleaseTakeTheirSampleCounts)
{
    VoiceEnvelope envelope;
    // 0.1 s at 44100 Hz, the rate an envelope has when none is set.
    EXPECT_EQ (envelope.getDecaySamples(), 4410);
    // The default sustain is full level, so the decay has nothing to fall through and every step
    // multiplies by 1.
    EXPECT_EQ (envelope.getDecayMultiplier(), 1.0f);

    envelope.noteOn();
    EXPECT_EQ (envelope.getState(), VoiceEnvelope::attack);
    gains (envelope, 4410);
    EXPECT_EQ (envelope.getState(), VoiceEnvelope::attack);   // 4410 steps of 1/4410 stay just below 1
    gains (envelope, 1);
    EXPECT_EQ (envelope.getState(), VoiceEnvelope::decay);
    EXPECT_EQ (envelope.getLevel(), 1.0f);

    const auto decay = gains (envelope, 4410);
    // The output is the level less a floor of 0.001, so full level gives 0.999.
    EXPECT_FLOAT_EQ (decay.front(), 0.999f);
    EXPECT_FLOAT_EQ (decay.back(), 0.999f);
    EXPECT_EQ (envelope.getState(), VoiceEnvelope::sustain);

    envelope.noteOff();
    EXPECT_EQ (envelope.getReleaseSamples(), 4410);
    // The release falls from 1 to the floor in 4410 equal ratios: 0.001^(1/4410) = 0.998435.
    EXPECT_NEAR (envelope.getReleaseMultiplier(), 0.998435f, 1e-6f);
    const auto release = gains (envelope, 4410);
    EXPECT_EQ (envelope.getState(), VoiceEnvelope::idle);
    EXPECT_NEAR (release[4408], 0.0f, 1e-5f);   // the floor
    EXPECT_NEAR (release.back(), -0.001f, 1e-7f);   // the ending sample sits one floor below
    // Once idle, the output is exactly 0 and the floor is no longer subtracted.
    EXPECT_EQ (gains (envelope, 1).front(), 0.0f);
}

TEST (VoiceEnvelope, MissingSegmentsAreSkipped)
{
    struct Case { VoiceEnvelope::Parameters p; int stateAfterNoteOn; float firstGain; };
    // The floor explains the gains: a sustain of 0.5 gives 0.499. A decay of 0.00004 s is 1.76
    // samples at 44100 Hz, too short to be a segment.
    const Case cases[] = {
        { { 0.0f, 0.0f, 0.5f, 0.1f }, VoiceEnvelope::sustain, 0.499f },         // no attack, no decay
        { { 0.0f, 1.0f, 0.5f, 0.1f }, VoiceEnvelope::decay, 0.999f * 1.0f },    // starts at full level
        { { 0.0f, 0.00004f, 0.5f, 0.1f }, VoiceEnvelope::sustain, 0.499f },     // decay under 2 samples
        { { 0.0f, 1.0f, 0.0f, 0.1f }, VoiceEnvelope::decay, 0.999f } };

    for (const auto& c : cases)
    {
        auto envelope = envelopeWith (c.p);
        envelope.noteOn();
        // Read before any sample is processed, so noteOn itself must pick the first segment that
        // exists.
        EXPECT_EQ (envelope.getState(), c.stateAfterNoteOn) << c.p.decay;
        EXPECT_NEAR (gains (envelope, 1).front(), c.firstGain, 1e-3f) << c.p.decay;
    }
}

TEST (VoiceEnvelope, SustainZeroDecaysToSilenceAndReleasesFromThere)
{
    auto envelope = envelopeWith ({ 0.0f, 0.01f, 0.0f, 0.01f });
    envelope.noteOn();
    const auto decay = gains (envelope, 441);
    // 0.01 s is 441 samples. A sustain of 0 decays to the floor of 0.001, which comes out as a
    // gain of 0.
    EXPECT_NEAR (decay.back(), 0.0f, 1e-6f);
    EXPECT_EQ (envelope.getState(), VoiceEnvelope::sustain);
    EXPECT_NEAR (gains (envelope, 10).back(), 0.0f, 1e-7f);

    envelope.noteOff();
    // The level is already at the floor, so start and end are equal and the ratio is 1. The
    // release still runs for its 441 samples before the envelope is idle.
    EXPECT_FLOAT_EQ (envelope.getReleaseMultiplier(), 1.0f);
    gains (envelope, 441);
    EXPECT_TRUE (envelope.isIdle());
}

TEST (VoiceEnvelope, ReleaseStartsFromTheLevelReachedAndTakesItsFullLength)
{
    VoiceEnvelope idle;
    // A noteOff without a note must not start a release.
    idle.noteOff();
    EXPECT_TRUE (idle.isIdle());

    auto envelope = envelopeWith ({ 1.0f, 0.1f, 1.0f, 0.1f });
    envelope.noteOn();
    gains (envelope, 4410);   // a tenth of the attack
    EXPECT_NEAR (envelope.getLevel(), 0.1f, 1e-4f);

    envelope.noteOff();
    // The length does not depend on the level reached; only the ratio changes, here from 0.1 down
    // to 0.001.
    EXPECT_EQ (envelope.getReleaseSamples(), 4410);
    const auto release = gains (envelope, 4409);
    EXPECT_NEAR (release.front(), 0.1f - 0.001f, 1e-3f);
    EXPECT_NEAR (release.back(), 0.0f, 1e-5f);
    // 4409 of the 4410 samples are done, so the release must still be active; the next sample ends
    // it.
    EXPECT_FALSE (envelope.isIdle());
    gains (envelope, 1);
    EXPECT_TRUE (envelope.isIdle());

    // Zero release ends at once; a release under 2 samples on the next sample.
    auto instant = envelopeWith ({ 0.0f, 0.0f, 1.0f, 0.0f });
    instant.noteOn();
    instant.noteOff();
    EXPECT_TRUE (instant.isIdle());

    auto short_ = envelopeWith ({ 0.0f, 0.0f, 1.0f, 0.00004f });
    short_.noteOn();
    short_.noteOff();
    EXPECT_EQ (short_.getState(), VoiceEnvelope::release);
    // The values are the same as before, but setting them recomputes the release, and the state
    // changes without a sample being processed.
    short_.setParameters ({ 0.0f, 0.0f, 1.0f, 0.00004f });
    EXPECT_TRUE (short_.isIdle());   // the invalid multiplier ends it
}

TEST (VoiceEnvelope, ANoteAfterAHardStopStillRisesThroughItsAttack)
{
    // Without recomputing, cleared coefficients put the next note straight into sustain: a click.
    auto envelope = envelopeWith ({ 0.01f, 0.5f, 0.8f, 0.1f });
    envelope.noteOn();
    // Stops within the attack, which lasts 441 samples here.
    gains (envelope, 100);
    envelope.hardStop();
    EXPECT_EQ (envelope.getAttackStep(), 0.0f);

    envelope.noteOn();
    EXPECT_EQ (envelope.getState(), VoiceEnvelope::attack);
    const auto start = gains (envelope, 3);
    // Three attack steps of 1/441 reach about 0.007, while a jump to the sustain of 0.8 would give
    // about 0.8.
    EXPECT_LT (start[2], 0.01f);
    EXPECT_LT (start[0], start[2]);
}
