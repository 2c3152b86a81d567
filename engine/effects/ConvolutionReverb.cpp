// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/effects/ConvolutionReverb.h"

namespace ombrixal
{

// Convolves audio blocks with a response that is loaded and shaped away from the audio thread.
// Setters only stage values and sources; applyPendingChanges moves them into the engine, called by
// the worker about every 50 ms or by process itself when rendering offline. The busy flag gives
// one thread at a time the use of the engine: process and the worker try once and move on, while
// prepare waits. The separate lock guards only the pending stream. Nothing is convolved until
// prepare has made a working engine.
ConvolutionReverb::ConvolutionReverb() : juce::Thread ("ConvolutionReverb")
{
    formats.registerBasicFormats();
}

ConvolutionReverb::~ConvolutionReverb()
{
    // The worker must have ended before the engine is freed, as it may be in the middle of
    // loading; -1 waits without a time limit.
    stopThread (-1);
    engine.store (nullptr);
    engineStorage.reset();
}

bool ConvolutionReverb::isReady() const noexcept
{
    return engine.load() != nullptr;
}

// Makes a single attempt and never blocks, so the audio thread may call it. Whoever gets true must
// store false in busy on every way out.
bool ConvolutionReverb::tryTakeBusy() noexcept
{
    bool expected = false;
    return busy.compare_exchange_strong (expected, true);
}

void ConvolutionReverb::takeBusyWaiting()
{
    // only the preparing thread waits: an audio block in flight finishes within its block time
    while (! tryTakeBusy())
        juce::Thread::sleep (1);
}

void ConvolutionReverb::prepare (const PrepareInfo& info)
{
    stopThread (-1);

    takeBusyWaiting();
    // Readers that do not take busy, such as setImpulseResponse, see null while the engine is
    // replaced and drop what they are given.
    engine.store (nullptr);
    engineStorage = std::make_unique<ConvolutionEngine>();

    const bool initialised = engineStorage->initialise ((int) info.sampleRate, info.numChannels, info.maximumBlockSize)
                             == ConvolutionEngine::ok;

    if (initialised)
    {
        engineStorage->setParameter (ConvolutionEngine::blockLimitParameter, (float) info.maximumBlockSize);
        engineStorage->setParameter (ConvolutionEngine::wetGainParameter, 1.0f);
        engineStorage->setParameter (ConvolutionEngine::rateConversionParameter, 1.0f);
        current = Settings();   // a new engine holds none of the old settings
        current.decay = -1.0f;  // so the first cycle applies them
        loadedLength.store (0);
        // Published last, once the engine is initialised and has its fixed parameters.
        engine.store (engineStorage.get());
    }
    else
    {
        engineStorage.reset();
    }

    busy.store (false);

    if (initialised)
        startThread (juce::Thread::Priority::normal);
}

void ConvolutionReverb::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    // Offline, the worker's job is done inside this call, so staged changes are in place before
    // the block is convolved, whatever the timing of threads. The worker is stopped first so that
    // it does not compete for busy.
    if (context.nonRealtime && isThreadRunning())
        stopThread (-1);

    // While the engine is held elsewhere the block passes through unchanged, without the input
    // gain too.
    if (! tryTakeBusy())
        return;

    auto* const e = engine.load();

    // without a working engine the block stays untouched
    if (e == nullptr)
    {
        busy.store (false);
        return;
    }

    if (context.nonRealtime)
        applyPendingChanges();

    const int numSamples = juce::jmin (context.numSamples, buffer.getNumSamples());
    // The default of -6 dB gives a factor of about 0.5; -100 dB or less counts as silence.
    const float gain = inputGainDb <= -100.0f ? 0.0f : juce::Decibels::decibelsToGain (inputGainDb);

    // A cleared buffer needs no gain, but it still goes through the engine so that the reverb tail
    // can ring on.
    if (! buffer.hasBeenCleared())
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            juce::FloatVectorOperations::multiply (buffer.getWritePointer (c), gain, numSamples);

    auto* const* channels = buffer.getArrayOfWritePointers();
    e->process (channels, channels, buffer.getNumChannels(), numSamples);

    busy.store (false);
}

void ConvolutionReverb::setParameter (int index, float value) noexcept
{
    switch (index)
    {
        case 0: staged.decay.store (value); break;
        case 1: staged.factorA.store (value); break;
        // The cast drops the fraction: 2.9 is staged as 2.
        case 2: staged.intValue.store ((int) value); break;
        case 3: staged.highCut.store (value); break;
        case 4: staged.lowCut.store (value); break;
        case 5: staged.factorB.store (value); break;
        case 6: staged.switchOn.store (value != 0.0f); break;
        default: break;
    }
}

// Only the newest stream counts: one that has not been picked up yet is replaced.
void ConvolutionReverb::setImpulseResponse (std::unique_ptr<juce::InputStream> stream)
{
    if (stream == nullptr || engine.load() == nullptr)
        return;

    std::unique_ptr<juce::InputStream> replaced;
    {
        const juce::ScopedLock sl (lock);
        std::swap (replaced, pendingSource);
        pendingSource = std::move (stream);
    }
    // a stream still pending is deleted here, outside the lock
}

void ConvolutionReverb::setImpulseResponse (const MemorySource* source) noexcept
{
    if (source == nullptr || source->data == nullptr || engine.load() == nullptr)
        return;

    // Only the pointer is kept, so the MemorySource object itself must stay alive as well as the
    // data it points to.
    pendingMemorySource.store (source);
}

void ConvolutionReverb::run()
{
    // Linux shows at most 15 characters of a thread's name
    juce::Thread::setCurrentThreadName (getThreadName().substring (0, 15));

    while (! threadShouldExit())
    {
        if (tryTakeBusy())
        {
            applyPendingChanges();
            busy.store (false);
        }

        // stopThread wakes this wait, so stopping does not have to sit out the 50 ms.
        if (! threadShouldExit())
            wait (50);
    }
}

// The caller must hold busy, since the engine, current and fade are used here without any other
// guard.
void ConvolutionReverb::applyPendingChanges()
{
    auto* const e = engine.load();

    if (e == nullptr)
        return;

    // This only looks. The sources stay in place until step 5, so a return before then leaves the
    // response pending.
    bool streamPending = pendingMemorySource.load() != nullptr;
    {
        const juce::ScopedLock sl (lock);
        streamPending = streamPending || pendingSource != nullptr;
    }

    // The fields are read one by one, so a set of changes may be caught halfway; the rest then
    // differs from current and is applied in a later cycle.
    const auto next = staged.load();

    if (! streamPending && next == current)
        return;

    current = next;

    // 1. the four equaliser bands: (kind, bank)
    const int kinds[4][2] = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
    ConvolutionEngine::BandHandle bands[4];

    for (int b = 0; b < 4; ++b)
    {
        if (e->createBand (kinds[b][0], kinds[b][1], bands[b]) != ConvolutionEngine::ok)
        {
            // Gives back the bands already created; the handles still empty are skipped.
            for (auto& band : bands)
                if (! band.isEmpty())
                    e->removeBand (band);
            return;
        }
    }

    // 2. their frequencies
    e->setBand (bands[0], juce::jlimit (10.0f, 20000.0f, current.highCut * 1.61f), 0.0f, 0.0f);
    // The scaled frequency is kept in range: a lowCut of 100 gives 75, while the default of 10
    // gives 7.5 and is raised to 10.
    e->setBand (bands[1], juce::jlimit (10.0f, 20000.0f, current.lowCut * 0.75f), 0.0f, 0.0f);
    e->setBand (bands[2], current.highCut, 0.0f, 0.0f);
    e->setBand (bands[3], current.lowCut, 0.0f, 0.0f);

    // 3. and 4. factors and the numbered settings
    e->setFactors (current.factorA, current.factorB, 0);
    e->setFactors (current.factorA, current.factorB, 1);
    e->setParameter (ConvolutionEngine::preDelayParameter, (float) current.intValue);
    e->setParameter (ConvolutionEngine::reverseParameter, current.switchOn ? 1.0f : 0.0f);

    // 5. the pending response: taken out at once, then read, faded and loaded without the lock
    std::unique_ptr<juce::InputStream> stream;

    // The exchange takes the source out in one step, so one staged a moment later is kept for the
    // next cycle. Memory goes first; a stream pending at the same time waits for the next cycle.
    if (auto* source = pendingMemorySource.exchange (nullptr))
    {
        stream = std::make_unique<juce::MemoryInputStream> (source->data, source->size, false);
    }
    else
    {
        const juce::ScopedLock sl (lock);
        stream = std::move (pendingSource);
    }

    if (stream != nullptr)
    {
        // If no registered format can read the stream, the reader is null and no new response is
        // loaded.
        if (std::unique_ptr<juce::AudioFormatReader> reader { formats.createReaderFor (std::move (stream)) })
        {
            const auto length = (int) juce::jmin ((juce::int64) std::numeric_limits<int>::max() / 2, reader->lengthInSamples);
            const auto numChannels = (int) reader->numChannels;

            if (length > 0 && numChannels > 0)
            {
                juce::AudioBuffer<float> response (numChannels, length);
                reader->read (&response, 0, length, 0, true, true);

                const float decay = juce::jlimit (0.0f, 1.0f, current.decay);
                const int half = (int) (reader->sampleRate * 0.5);
                // The first half second is always included, and decay scales the rest. Two seconds
                // at 48 kHz with a decay of 0.5 give 72000 * 0.5 + 24000 = 60000 samples, and the
                // cubed decay passed to setup is 0.125.
                const int fadeLength = (int) ((float) juce::jmax (length - half, 0) * decay + (float) half);
                fade.setup (1.0f, decay * decay * decay, -5.0f, fadeLength);
                fade.apply (response, length);

                if (e->setImpulseResponse (response.getArrayOfReadPointers(), length, numChannels,
                                           (int) reader->sampleRate) == ConvolutionEngine::ok)
                {
                    // The length is stored before the count goes up, so a thread that waits for
                    // the count then reads the new length.
                    loadedLength.store (e->getResponseLength());
                    loadCount.fetch_add (1);
                }
            }
        }
    }

    // 6. a clean start with the new response
    e->reset (0, 0);
    e->process (nullptr, nullptr, 0, 0);

    // The band handles are local to this call, so they are given back here before they go out of
    // scope.
    for (auto& band : bands)
        if (! band.isEmpty())
            e->removeBand (band);
}

} // namespace ombrixal
