// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/synth/CustomSamplerVoice.h"

#include <cmath>

namespace ombrixal
{

//==============================================================================
const juce::AudioBuffer<float>* CustomSamplerSound::findLayer (float gain) const noexcept
{
    if (zone == nullptr)
        return nullptr;

    // The gain here has already been through the velocity curve, so the curve can change which
    // layer plays as well as how loud it is. A gain of 0.5 gives 63.5, truncated to index 63.
    const int index = (int) (gain * 127.0f);

    for (const auto& layer : zone->layers)
        if (layer->lowVelocity <= index && index <= layer->highVelocity)
            return &layer->samples;

    // Both callers handle null: startNote frees the voice, and renderChunk adds nothing.
    return nullptr;
}

std::array<int, 3> CustomSamplerSound::getKeyRange() const noexcept
{
    if (zone == nullptr)
        return { 0, 0, 0 };

    return { zone->lowNote, zone->rootNote, zone->highNote };
}

namespace
{
// The values that stay constant over one chunk. source1 is null for a mono layer and right is null
// for mono output; readLayer touches them only in the variants compiled for stereo.
struct ReadSetup
{
    const float* source0;
    const float* source1;
    float* left;
    float* right;
    int size, last;
    double increment;
    float leftGain, rightGain;
    bool envelopeIdle;
};

// Cubic reading of the layer into the render buffer; true when the note ended (end of the
// layer, or an idle amplitude envelope) after the sample on which it was found.
template <bool reverse, bool layerIsStereo, bool stereoOut>
bool readLayer (const ReadSetup& r, double& readPosition, std::array<float, 2>& frameValues, int numSamples) noexcept
{
    const double size = (double) r.size;

    for (int i = 0; i < numSamples; ++i)
    {
        // A start position at (or rounding up to) the end: nothing left to read in either direction.
        if (readPosition >= size || readPosition < 0.0)
            return true;

        int n = (int) readPosition;
        const float t = (float) (readPosition - (double) n);

        // The read position counts upwards in both directions; only the index is mirrored. With
        // 100 frames, position 0 reads frame 99 when reversed, so the end test below serves both
        // directions.
        if (reverse)
            n = r.last - n;

        // Neighbours are clamped to the buffer, so the first and last frames repeat instead of
        // being read out of bounds.
        const int n0 = juce::jmax (n - 1, 0), n2 = juce::jmin (n + 1, r.last), n3 = juce::jmin (n + 2, r.last);

        for (int c = 0; c < (layerIsStereo ? 2 : 1); ++c)
        {
            const float* s = c == 0 ? r.source0 : r.source1;
            const float y0 = s[n0];
            const float y1 = s[n];
            const float y2 = s[n2];
            const float y3 = s[n3];
            // The cubic passes through the two middle points: t = 0 gives y1 and t = 1 gives y2.
            // For 0, 1, 1, 0 at t = 0.5, a is 0 and the result is 1.25, a little above both.
            const float a = y3 - y2 - y0 + y1;
            frameValues[(size_t) c] = ((a * t + (y0 - y1 - a)) * t + (y2 - y0)) * t + y1;
        }

        const float l = frameValues[0] * r.leftGain;
        const float rr = (layerIsStereo ? frameValues[1] : frameValues[0]) * r.rightGain;

        if (stereoOut)
        {
            r.left[i] += l;
            r.right[i] += rr;
        }
        else
        {
            // Mono output takes the average of the two panned sides. As the pan gains add up to
            // twice the velocity gain, a mono layer keeps the same level wherever it is panned.
            r.left[i] += (l + rr) * 0.5f;
        }

        readPosition += r.increment;

        if (readPosition >= size || r.envelopeIdle)
            return true;
    }

    return false;
}
} // namespace

//==============================================================================
CustomSamplerVoice::CustomSamplerVoice()
    : randomEngine (std::random_device{}())
{
}

void CustomSamplerVoice::prepare (const PrepareInfo& info)
{
    // Renders stop until the buffers are known to be there (an allocation may fail).
    preparedBlockSize = 0;
    // A missing channel count still gives one channel. A block size of zero is kept as it is, and
    // renderNextBlock then renders nothing.
    const int channels = juce::jmax (1, info.numChannels);
    const int blockSize = juce::jmax (0, info.maximumBlockSize);

    renderBuffer.setSize (channels, blockSize);
    renderBuffer.clear();
    // Only channel 0 carries the cutoff modulation.
    modulationBuffer.setSize (1, blockSize);
    modulationBuffer.clear();

    filter.prepare (info);
    ampEnvelope.setSampleRate (info.sampleRate);
    filterEnvelope.setSampleRate (info.sampleRate);
    // The same times are handed back after the new sample rate is set, so that they are applied at
    // that rate.
    ampEnvelope.setParameters (ampEnvelope.getParameters());
    filterEnvelope.setParameters (filterEnvelope.getParameters());

    preparedChannels = channels;
    // Written last: a non-zero size is what lets renderNextBlock enter its loop.
    preparedBlockSize = blockSize;
}

bool CustomSamplerVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<CustomSamplerSound*> (sound) != nullptr;
}

float CustomSamplerVoice::velocityToGain (float velocity, float curve)
{
    constexpr float lo = 0.001f, hi = 1.0f;

    // Near zero, 1 - exp (curve) approaches zero and the division below would blow up, so a
    // straight line takes over.
    if (std::abs (curve) < 0.01f)
        return (hi - lo) * velocity + lo;

    // The exponential is scaled to meet both ends: velocity 0 gives k + lo - k = lo, and velocity
    // 1 gives lo + k (1 - b) = hi. At velocity 0.5 a curve of 2 gives about 0.27 and a curve of -2
    // about 0.73, against 0.5 for the line.
    const float b = std::exp (curve);
    const float k = (float) ((double) (hi - lo) / (1.0 - (double) b));
    return (k + lo) - std::pow (b, velocity) * k;
}

void CustomSamplerVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound* sound, int currentPitchWheelPosition)
{
    auto* samplerSound = dynamic_cast<CustomSamplerSound*> (sound);

    if (samplerSound == nullptr)
        return;

    const auto keys = samplerSound->getKeyRange();
    const double voiceRate = getSampleRate() > 0.0 ? getSampleRate() : 44100.0;
    const float semitoneRatio = (float) std::pow (2.0, (double) (midiNoteNumber - keys[1]) / 12.0);
    // Combines transposition with rate conversion. Note 72 on root 60, recorded at 44100 and
    // played at 48000, gives 2 * 0.91875 = 1.8375 recording frames per output frame.
    pitchRatio = (double) semitoneRatio * samplerSound->getSampleRate() / voiceRate;

    // The wheel rests at 8192, which gives 0 semitones. With a range of 2, wheel 0 gives -2 and
    // the top value 16383 just under +2.
    pitchBend = (float) (currentPitchWheelPosition - 8192) / 8192.0f * pitchBendRange;

    const float g = velocityToGain (velocity, velocityCurve);
    // Kept for the whole note: renderChunk looks the layer up again with this value, so a curve
    // changed while the note sounds cannot switch recordings.
    velocityGain = g;

    // Drawn once per note, so the position holds until the note ends. With p = 0.5 and g = 0.8,
    // left becomes 0.4 and right 1.2.
    const float p = panDistribution (randomEngine) * randomPan;
    leftGain = (float) (1.0 - (double) p) * g;
    rightGain = (float) (1.0 + (double) p) * g;

    const auto* layer = samplerSound->findLayer (g);

    // A velocity in a gap of the region map: nothing to play, so free the voice at once
    // rather than leave it active (and counted against the voice limit) for ever.
    if (layer == nullptr)
    {
        stopNote (0.0f, false);
        return;
    }

    // The frame count includes the silent padding. A fraction of 1 lands on the end, and the first
    // render then ends the note.
    readPosition = (double) ((float) layer->getNumSamples() * startPosition);

    ampEnvelope.noteOn();
    filterEnvelope.noteOn();
    // Drops what the previous note left in the filter, so it does not ring into this one.
    filter.reset();
}

void CustomSamplerVoice::stopNote (float velocity, bool allowTailOff)
{
    if (! allowTailOff)
    {
        // This is the path that makes the voice free again. renderChunk also comes here once a
        // note has run out.
        clearCurrentNote();
        ampEnvelope.hardStop();
        filterEnvelope.hardStop();
        fastReleasing = false;
        return;
    }

    // A note-off that arrives during the short release must not restart it.
    if (fastReleasing)
        return;

    if (velocity < 0.0f)
    {
        // Stolen: a short release so the new note's voice count drops quickly.
        ampEnvelope.setParameters ({ readPosition != 0.0 ? 0.003f : 0.0f, 1.0f, 0.0f, 0.05f });
        fastReleasing = true;
    }

    // The voice stays active through its release; renderChunk frees it when it finds the amplitude
    // envelope idle.
    ampEnvelope.noteOff();
    filterEnvelope.noteOff();
}

void CustomSamplerVoice::pitchWheelMoved (int newPitchWheelValue)
{
    pitchBend = (float) (newPitchWheelValue - 8192) / 8192.0f * pitchBendRange;
}

void CustomSamplerVoice::setAmpEnvelope (float attack, float decay, float sustain, float release)
{
    // Away from frame 0 the waveform may begin at any level, so the attack is held to at least 3
    // ms to soften the jump.
    if (readPosition != 0.0)
        attack = juce::jmax (attack, 0.003f);

    ampEnvelope.setParameters ({ attack, decay, sustain, release });
}

void CustomSamplerVoice::setFilterEnvelope (float attack, float decay, float sustain, float release)
{
    filterEnvelope.setParameters ({ attack, decay, sustain, release });
}

void CustomSamplerVoice::setFilter (float slope, float cutoff, float resonance, float keyTracking, float envAmount)
{
    filterSlope = slope;
    filterCutoff = cutoff;
    filterResonance = resonance;
    keyTrack = keyTracking;
    // Squaring gives finer control near zero, and the sign is put back by hand: 0.5 becomes 0.25
    // and -0.5 becomes -0.25.
    envelopeAmount = envAmount < 0.0f ? -(envAmount * envAmount) : envAmount * envAmount;
}

float CustomSamplerVoice::keyTrackFactor (int note) noexcept
{
    // Note 60 is neutral. With full tracking, note 72 is 12 semitones up and doubles the cutoff;
    // note 48 halves it.
    const float semitones = (float) (note - 60) * keyTrack;

    if (semitones != cachedKeySemitones)
    {
        cachedKeySemitones = semitones;
        cachedKeyFactor = (float) std::pow (2.0, (double) semitones / 12.0);
    }

    return cachedKeyFactor;
}

void CustomSamplerVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    // Never render more than prepare sized the buffers for: longer stretches go in chunks.
    while (numSamples > 0 && preparedBlockSize > 0 && getCurrentlyPlayingSound() != nullptr)
    {
        // The loop condition looks at the sound again before each chunk, because renderChunk may
        // have ended the note and cleared it.
        const int chunk = juce::jmin (numSamples, preparedBlockSize);
        renderChunk (outputBuffer, startSample, chunk);
        startSample += chunk;
        numSamples -= chunk;
    }
}

void CustomSamplerVoice::renderChunk (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    auto* sound = dynamic_cast<CustomSamplerSound*> (getCurrentlyPlayingSound().get());

    if (sound == nullptr)
        return;

    const auto* layer = sound->findLayer (velocityGain);

    if (layer == nullptr)
        return;

    const int renderChannels = juce::jmin (outputBuffer.getNumChannels(), preparedChannels);

    if (renderChannels <= 0)
        return;

    // The last argument keeps the existing allocation. Since the chunk and channel count never
    // exceed the prepared sizes, this does not allocate on the audio thread.
    renderBuffer.setSize (renderChannels, numSamples, false, false, true);
    renderBuffer.clear();

    // The powers are worked out again only when what they depend on has changed.
    if (pitchBend != cachedBend)
    {
        cachedBend = pitchBend;
        cachedBendFactor = std::pow (2.0, (double) pitchBend / 12.0);
    }

    const double bendFactor = cachedBendFactor;
    const double increment = bendFactor * pitchRatio * (double) speed;
    const bool layerIsStereo = layer->getNumChannels() > 1;
    const int size = layer->getNumSamples();
    const int last = size - 1;
    const float* source[2] = { layer->getReadPointer (0), layerIsStereo ? layer->getReadPointer (1) : nullptr };
    float* left = renderBuffer.getWritePointer (0);
    float* right = renderChannels > 1 ? renderBuffer.getWritePointer (1) : nullptr;

    // One loop per combination of direction, layer channels and output channels, so the
    // per-sample path carries no tests that hold for the whole sub-block.
    const ReadSetup setup { source[0], source[1], left, right, size, last, increment, leftGain, rightGain,
                            ampEnvelope.isIdle() };
    using Reader = bool (*) (const ReadSetup&, double&, std::array<float, 2>&, int);
    // The order must match the index built below: 4 for reverse, 2 for a stereo layer, 1 for
    // stereo output. Forward, stereo to stereo gives 3, which is readLayer<false, true, true>.
    static constexpr Reader readers[8] = {
        &readLayer<false, false, false>, &readLayer<false, false, true>,
        &readLayer<false, true, false>,  &readLayer<false, true, true>,
        &readLayer<true, false, false>,  &readLayer<true, false, true>,
        &readLayer<true, true, false>,   &readLayer<true, true, true>
    };
    const bool ended = readers[(reverse ? 4 : 0) + (layerIsStereo ? 2 : 0) + (right != nullptr ? 1 : 0)]
                           (setup, readPosition, frameValues, numSamples);

    if (ended)
    {
        // The whole sub-block is silenced by the now idle envelope: add nothing.
        stopNote (0.0f, false);
        return;
    }

    ampEnvelope.applyEnvelopeToBuffer (renderBuffer, 0, numSamples);

    modulationBuffer.setSize (1, numSamples, false, false, true);
    // A constant multiplied by the filter envelope turns the envelope into a per-sample modulation
    // signal: a level of 0.5 yields 10000.
    juce::FloatVectorOperations::fill (modulationBuffer.getWritePointer (0), 20000.0f, numSamples);
    filterEnvelope.applyEnvelopeToBuffer (modulationBuffer, 0, numSamples);

    const int note = getCurrentlyPlayingNote();
    filter.setModulationBuffer (&modulationBuffer);
    filter.setParameter (LadderFilter::typeParameter, (float) LadderFilter::lowPass);
    filter.setParameter (LadderFilter::slopeParameter, filterSlope);
    filter.setParameter (LadderFilter::cutoffParameter,
                         filterCutoff * keyTrackFactor (note));
    filter.setParameter (LadderFilter::resonanceParameter, filterResonance);
    filter.setParameter (LadderFilter::envelopeAmountParameter, envelopeAmount);

    filterContext.numSamples = numSamples;
    filter.process (renderBuffer, filterContext);

    // Adds rather than copies, because the other voices sum into the same output.
    for (int c = 0; c < renderChannels; ++c)
        outputBuffer.addFrom (c, startSample, renderBuffer, c, 0, numSamples);
}

} // namespace ombrixal
