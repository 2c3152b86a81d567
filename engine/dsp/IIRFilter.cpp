// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dsp/IIRFilter.h"

namespace ombrixal
{

namespace
{

/** The order the framework would choose for these edges, computed first so that settings it
    cannot handle (or that need a huge order) never reach it. */
double frameworkOrder (int type, double fp, double fs, double passbandDb, double stopbandDb)
{
    // Decibels become linear gains: -3 dB gives gp of about 0.708, -60 dB gives gs of 0.001.
    const double gp = std::pow (10.0, passbandDb / 20.0);
    const double gs = std::pow (10.0, stopbandDb / 20.0);
    // fp and fs are fractions of the sample rate. The tangent is the frequency warping of the
    // bilinear transform, and k nears 1 as the two edges close up, which raises the order.
    const double k = std::tan (juce::MathConstants<double>::pi * fp) / std::tan (juce::MathConstants<double>::pi * fs);
    const double k1 = std::sqrt (1.0 / (gp * gp) - 1.0) / std::sqrt (1.0 / (gs * gs) - 1.0);

    // Written as a negated test so that a value that is not a number fails too. Infinity then
    // fails the order limit in design().
    if (! (k > 0.0 && k < 1.0 && k1 > 0.0 && k1 < 1.0))
        return std::numeric_limits<double>::infinity();

    // Both Chebyshev types need the same order. With k = 0.5 and k1 = 0.001 this is 7.60 / 1.32 =
    // 5.77, rounded up to 6.
    if (type == 1 || type == 2)
        return std::ceil (std::acosh (1.0 / k1) / std::acosh (1.0 / k));

    // The elliptic order uses complete elliptic integrals of k and k1, each with its complement,
    // in place of acosh.
    double K, Kp, K1, K1p;
    juce::dsp::SpecialFunctions::ellipticIntegralK (k, K, Kp);
    juce::dsp::SpecialFunctions::ellipticIntegralK (k1, K1, K1p);
    return std::ceil ((K1p * K) / (K1 * Kp));
}

} // namespace

IIRFilter::Design IIRFilter::design (const Settings& s, double rate)
{
    Design result;
    // The transition is relative to the cutoff: 1.0 at 1000 Hz and a rate of 48000 gives a width
    // of about 0.0208 of the sample rate.
    const auto width = (float) ((double) s.transition * (double) s.cutoffHz / rate);
    // The two ranges cannot meet, so the passband gain stays above the stopband gain and k1 stays
    // below 1.
    const float passband = juce::jlimit (-19.0f, -0.1f, s.passbandDb);
    const float stopband = juce::jlimit (-200.0f, -21.0f, s.stopbandDb);

    // This return leaves accepted true with no sections, so designNow publishes it and the signal
    // passes unchanged. A rejected design instead keeps the previous filter.
    if (s.type < 0 || s.type > 2)
        return result;

    // outside what the framework accepts: no design, the same as a failed order search
    const double normalised = (double) s.cutoffHz / rate;
    // The edges lie half a width on either side of the cutoff. A transition of 2 or more puts fp
    // at 0 or below, which the next test turns away.
    const double fp = normalised - (double) width / 2.0;
    const double fs = normalised + (double) width / 2.0;

    // The range tests are negated so that a value that is not a number also ends here.
    if (! (rate > 0.0) || ! std::isfinite (normalised) || ! (s.cutoffHz > 0.0f) || ! ((double) s.cutoffHz <= rate * 0.5)
        || ! (width > 0.0f && width <= 0.5f) || ! (fp > 0.0 && fp < 0.5) || ! (fs > 0.0 && fs < 0.5))
        return result;

    const double order = frameworkOrder (s.type, fp, fs, passband, stopband);

    // A second-order section covers two orders, so eight sections allow order 16. The infinite
    // order from frameworkOrder is refused here as well.
    if (! (order <= 2.0 * maximumSections))
    {
        result.accepted = false;
        return result;
    }

    using Design = juce::dsp::FilterDesign<float>;

    switch (s.type)
    {
        case 0: result.sections = Design::designIIRLowpassHighOrderEllipticMethod (s.cutoffHz, rate, width, passband, stopband); break;
        case 1: result.sections = Design::designIIRLowpassHighOrderChebyshev1Method (s.cutoffHz, rate, width, passband, stopband); break;
        case 2: result.sections = Design::designIIRLowpassHighOrderChebyshev2Method (s.cutoffHz, rate, width, passband, stopband); break;
        default: break;
    }

    // The first test used an estimated order; this one checks the real list, because a bank has a
    // fixed array of sections.
    if (result.sections.size() > maximumSections)
    {
        result.sections.clear();
        result.accepted = false;
    }

    return result;
}

// The neutral coefficients are b0 = 1, b1 = 0, a0 = 1, a1 = 0, so the output equals the input.
// Every section shares this object until a design replaces it.
IIRFilter::IIRFilter() : juce::Thread ("IIRFilter"), neutral (new Coefficients (1.0f, 0.0f, 1.0f, 0.0f))
{
    for (auto& bank : sections)
        for (auto& channel : bank)
            for (auto& section : channel)
                section.coefficients = neutral;
}

IIRFilter::~IIRFilter()
{
    if (! threadShouldExit())
        stopThread (-1);
}

void IIRFilter::setParameter (int index, float value) noexcept
{
    // Each value is atomic by itself, not the group. If the designer reads between two stores it
    // may design a mixed setting, and a later poll sees the difference and designs again.
    switch (index)
    {
        case 0: pending.type.store ((int) value); break;
        case 1: pending.cutoffHz.store (value); break;
        case 2: pending.transition.store (value); break;
        case 3: pending.passbandDb.store (value); break;
        case 4: pending.stopbandDb.store (value); break;
        default: break;
    }
}

IIRFilter::Settings IIRFilter::getPendingSettings() const noexcept
{
    return { pending.type.load(), pending.cutoffHz.load(), pending.transition.load(),
             pending.passbandDb.load(), pending.stopbandDb.load() };
}

bool IIRFilter::tryTakeBusy() noexcept
{
    // A single attempt that never waits, so the audio thread can call it. The holder must store
    // false in busy when done.
    bool expected = false;
    return busy.compare_exchange_strong (expected, true);
}

void IIRFilter::prepare (const PrepareInfo& info)
{
    // a design must never run while the buffers change: wait for the designer without a limit
    stopThread (-1);

    sampleRate = info.sampleRate;
    // The section banks have two channels, so more are never prepared. At least one sample keeps
    // the chunk loop in process() moving.
    const int channels = juce::jlimit (1, 2, info.numChannels);
    const int samples = juce::jmax (1, info.maximumBlockSize);

    for (auto& buffer : work)
    {
        buffer.setSize (channels, samples);
        buffer.clear();
    }

    crossfader.setSampleRate (sampleRate);
    crossfader.reset();
    reset();

    // Must come before designNow, which reads applied. It also stops the new thread from designing
    // the same settings again.
    applied = getPendingSettings();
    designNow();
    busy.store (false);
    startThread (juce::Thread::Priority::normal);
}

void IIRFilter::reset() noexcept
{
    // Both banks are cleared, also the unheard one; coefficients and section counts stay.
    for (auto& bank : sections)
        for (auto& channel : bank)
            for (auto& section : channel)
                section.reset();
}

void IIRFilter::designNow()
{
    auto result = design (applied, sampleRate);

    // a design with more sections than a bank holds is rejected: the previous one stays
    if (! result.accepted)
        return;

    // The copy shares the coefficient objects and holds a reference to each, so a bank can later
    // let go of them without freeing memory.
    if (! designed.isEmpty())
        retired.push_back (designed);

    designed = std::move (result.sections);

    // lists that no bank refers to any more are released here, never on the audio thread
    retired.erase (std::remove_if (retired.begin(), retired.end(), [] (const SectionList& list)
                   {
                       // A count above 1 means a filter section still holds the object besides
                       // this list. One such object keeps its whole list.
                       for (auto* c : list)
                           if (c->getReferenceCount() > 1)
                               return false;
                       return true;
                   }),
                   retired.end());

    designCount.fetch_add (1);
    // Set last, once designed is complete. A newer design made before the audio thread takes this
    // one simply replaces it.
    ready.store (true);
}

void IIRFilter::run()
{
    while (! threadShouldExit())
    {
        // The flag is held for the whole design. Meanwhile process() keeps playing the current
        // banks and tries again at its next block.
        if (tryTakeBusy())
        {
            const auto next = getPendingSettings();

            if (! (next == applied) && lock.tryEnter())
            {
                // Stored even if the design is then rejected, so a refused setting is not tried
                // again at every poll.
                applied = next;
                designNow();
                lock.exit();
            }

            busy.store (false);
        }

        wait (pollMilliseconds);
    }
}

void IIRFilter::processBlock (juce::AudioBuffer<float>& buffer, int start, int n, bool inputClear) noexcept
{
    const int channels = juce::jmin (buffer.getNumChannels(), work[0].getNumChannels());

    // Both banks always filter the same input, so the unheard one has running states when a
    // crossfade brings it in.
    for (int b = 0; b < 2; ++b)
    {
        for (int c = 0; c < channels; ++c)
        {
            float* data = work[b].getWritePointer (c);

            // Silent input still runs through the sections, so their tails ring out.
            if (inputClear)
                juce::FloatVectorOperations::clear (data, n);
            else
                juce::FloatVectorOperations::copy (data, buffer.getReadPointer (c, start), n);

            // With no active sections the work buffer keeps the plain input.
            for (int s = 0; s < activeSections[b]; ++s)
            {
                auto& section = sections[b][c][s];
                for (int i = 0; i < n; ++i)
                    data[i] = section.processSample (data[i]);
            }
        }
    }

    // Refers to the caller's memory from start on, so the crossfader writes the result in place.
    juce::AudioBuffer<float> out (buffer.getArrayOfWritePointers(), channels, start, n);
    ProcessContext chunk;
    chunk.numSamples = n;
    crossfader.process (out, work[0], work[1], chunk);
}

void IIRFilter::process (juce::AudioBuffer<float>& buffer, const ProcessContext& context) noexcept
{
    const int total = juce::jmin (context.numSamples, buffer.getNumSamples());
    const int maximum = work[0].getNumSamples();

    if (maximum == 0)
        return;

    // Read before the loop, because taking write pointers in processBlock resets the buffer's
    // cleared flag.
    const bool inputClear = buffer.hasBeenCleared();

    // Blocks longer than prepared are split: 1200 samples with a maximum of 512 run as 512, 512
    // and 176.
    for (int start = 0; start < total; start += maximum)
        processBlock (buffer, start, juce::jmin (maximum, total - start), inputClear);

    if (! tryTakeBusy())
        return;

    // During a crossfade both banks are audible, so changing either one's coefficients would be
    // heard. ready stays set and a later block takes the design.
    if (! ready.load() || crossfader.getSmoother().isSmoothing())
    {
        busy.store (false);
        return;
    }

    // From here heardBank names the bank that was silent; it takes the design and the mix moves
    // towards it.
    heardBank ^= 1;
    const int count = juce::jmin (designed.size(), maximumSections);

    for (int c = 0; c < 2; ++c)
    {
        for (int s = 0; s < count; ++s)
        {
            auto& section = sections[heardBank][c][s];
            section.coefficients = designed.getObjectPointer (s);

            // With an equal count the running states are kept; a different count would mix used
            // and stale sections, so they start from zero.
            if (count != activeSections[heardBank])
                section.reset();
        }
    }

    activeSections[heardBank] = count;
    crossfader.setMix ((float) heardBank);
    // Cleared while busy is still held; the other way round, a design published in between would
    // be lost.
    ready.store (false);
    busy.store (false);
}

} // namespace ombrixal
