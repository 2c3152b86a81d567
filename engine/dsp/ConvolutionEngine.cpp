// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dsp/ConvolutionEngine.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

namespace ombrixal
{

namespace
{

// Convolves one or two channels with an impulse response without added delay, by computing the
// first taps directly and the rest in frequency-domain stages of growing partition size.
// setImpulseResponse shapes a copy of the response, divides it over the stages and builds new
// Channels. process feeds each Channel's history and rings, adds stage results that are already
// finished to the direct part, and calls runBoundary after every 64th sample so that the stages
// advance. Gain, pre-delay, reversal, rate conversion, bands and factors are read while a response
// is shaped, so changes wait for the next setImpulseResponse. initialise has to come first.
constexpr int stageCount = 3;
// A long response is divided into frames 64 to 1023, 1024 to 8191 and 8192 onwards, so the first
// two stages hold at most 15 partitions of 64 and 14 of 512. Each offset is a multiple of its
// stage's size, which process relies on when it turns the time into a block index.
constexpr int stageSizes[stageCount] = { 64, 512, 4096 };
// A stage whose work is spread over its block needs its part of the response to start two blocks in.
constexpr int stageOffsets[stageCount] = { 64, 1024, 8192 };
// 8388608 frames, just under 175 seconds at 48 kHz; it limits the source and, once more, the
// shaped response, which resampling and pre-delay can lengthen.
constexpr int maximumResponseFrames = 1 << 23;
// Stages at least this large split each transform into bin classes k = classCount * m + r, one class per
// step, so no 64-sample step pays for a whole large transform.
constexpr int splitStageSize = 4096;
constexpr int classCount = 8;
constexpr double pi = 3.14159265358979323846;

/** Memory with FFTW's alignment, so that every array can be handed to the shared plans. */
struct AlignedFloats
{
    AlignedFloats() = default;
    // The destructor frees data, so a copy would free the same memory twice.
    AlignedFloats (const AlignedFloats&) = delete;
    AlignedFloats& operator= (const AlignedFloats&) = delete;
    ~AlignedFloats() { fftwf_free (data); }

    void allocate (size_t count)
    {
        fftwf_free (data);
        // A count of zero or a failed allocation leaves data null and size 0, and clear then does
        // nothing. fftwf_malloc returns uninitialised memory, hence the clear at the end.
        data = count > 0 ? static_cast<float*> (fftwf_malloc (count * sizeof (float))) : nullptr;
        size = data != nullptr ? count : 0;
        clear();
    }

    void clear() noexcept
    {
        if (data != nullptr)
            std::memset (data, 0, size * sizeof (float));
    }

    float* data = nullptr;
    size_t size = 0;
};

// Rounds up to a multiple of 16 floats: 65 bins give 80, 513 give 528 and 4097 give 4112. The
// imaginary half, one stride in, thus has the same alignment as the real half.
inline int strideFor (int bins) noexcept { return (bins + 15) & ~15; }   // keeps every row 64-byte aligned

/** A real transform of size n and its inverse on split complex arrays. Plans are made once per size,
    under a lock, and shared by every engine: FFTW's planner is not thread-safe, its execute is. */
struct TransformPlan
{
    int size = 0;
    fftwf_plan forward = nullptr;
    fftwf_plan inverse = nullptr;
    fftwf_plan complexForward = nullptr;   // split complex; run with real and imaginary swapped for the inverse
};

const TransformPlan& getTransformPlan (int n)
{
    // The map lives until the program ends and std::map never moves its elements, so a stage can
    // keep a pointer to the returned plan while other sizes are added.
    static std::mutex plannerLock;
    static std::map<int, TransformPlan> plans;

    std::lock_guard<std::mutex> guard (plannerLock);
    auto& plan = plans[n];

    // A new map entry has size 0, which marks it as not planned yet. size is set after the plans
    // are made, so later calls for the same n cost a lock and a lookup.
    if (plan.size == 0)
    {
        // split spectra keep their imaginary half one stride after the real half: the measured
        // plans depend on that layout, so every spectrum of the engine has it too
        const int stride = strideFor (n / 2 + 1);
        // FFTW_MEASURE overwrites the arrays while it times its candidates, so planning runs on
        // temporary memory. That memory can go afterwards because each execute call passes its own
        // arrays.
        AlignedFloats time, spectrum;
        time.allocate ((size_t) n);
        spectrum.allocate ((size_t) (2 * stride));

        fftwf_iodim dimension { n, 1, 1 };
        plan.forward = fftwf_plan_guru_split_dft_r2c (1, &dimension, 0, nullptr, time.data, spectrum.data,
                                                      spectrum.data + stride, FFTW_MEASURE);
        plan.inverse = fftwf_plan_guru_split_dft_c2r (1, &dimension, 0, nullptr, spectrum.data, spectrum.data + stride,
                                                      time.data, FFTW_MEASURE);
        AlignedFloats ri, ii, ro, io;
        ri.allocate ((size_t) n); ii.allocate ((size_t) n); ro.allocate ((size_t) n); io.allocate ((size_t) n);
        plan.complexForward = fftwf_plan_guru_split_dft (1, &dimension, 0, nullptr, ri.data, ii.data, ro.data, io.data,
                                                         FFTW_MEASURE);
        plan.size = n;
    }

    return plan;
}


inline int64_t positiveModulo (int64_t a, int64_t b) noexcept
{
    // In C++ the remainder takes the sign of the dividend: -1 % 15 is -1, which becomes 14, the
    // last row of a ring of 15.
    const auto r = a % b;
    return r < 0 ? r + b : r;
}

/** Band-limited resampling by a windowed sinc (Blackman, 32 zero crossings), looked up in a table. */
std::vector<double> resample (const std::vector<double>& input, double sourceRate, double targetRate)
{
    const double ratio = targetRate / sourceRate;
    // Rounded up so that the tail is kept: 1000 frames from 44100 to 48000 Hz give 1088.4, hence
    // 1089.
    const auto outputLength = (size_t) std::ceil ((double) input.size() * ratio);
    std::vector<double> output (outputLength, 0.0);

    if (input.empty())
        return output;

    constexpr int zeroCrossings = 32;
    constexpr int tableResolution = 512;
    // When the rate falls, the cutoff follows the lower target rate to hold back aliasing, and the
    // kernel widens to match: 96000 to 48000 Hz gives a cutoff of 0.485 and a half width of about
    // 66 source samples, against about 33 when the rate rises.
    const double cutoff = std::min (1.0, ratio) * 0.97;   // of the source's Nyquist frequency
    const double halfWidth = zeroCrossings / cutoff;      // in source samples

    static const std::vector<double> table = []
    {
        // The two extra entries lie at and beyond the last zero crossing, where the window is 0,
        // so the interpolation can read index + 1 even at the kernel's edge.
        std::vector<double> values (zeroCrossings * tableResolution + 2);

        for (size_t i = 0; i < values.size(); ++i)
        {
            const double u = (double) i / tableResolution;   // zero crossings from the centre
            const double x = pi * u;
            const double sinc = u == 0.0 ? 1.0 : std::sin (x) / x;
            const double w = u >= zeroCrossings ? 0.0
                                                : 0.42 + 0.5 * std::cos (pi * u / zeroCrossings)
                                                      + 0.08 * std::cos (2.0 * pi * u / zeroCrossings);
            values[i] = sinc * w;
        }

        return values;
    }();

    // the response's level is kept: its frequency response, not its sample values, stays the same,
    // so every output sample carries 1 / ratio of the source's weight
    const double scale = cutoff / ratio;
    const auto inputLength = (int64_t) input.size();

    for (size_t n = 0; n < outputLength; ++n)
    {
        // Position of output frame n on the source's time axis. The range below is clamped to the
        // input, so frames outside it count as silence.
        const double centre = (double) n / ratio;
        const auto first = std::max<int64_t> (0, (int64_t) std::ceil (centre - halfWidth));
        const auto last = std::min<int64_t> (inputLength - 1, (int64_t) std::floor (centre + halfWidth));
        double sum = 0.0;

        for (auto k = first; k <= last; ++k)
        {
            // Distance in table entries: 0.5 source samples at cutoff 0.97 give 248.32, so entries
            // 248 and 249 are mixed with frac 0.32.
            const double u = std::abs (centre - (double) k) * cutoff * tableResolution;
            const auto index = (size_t) u;

            if (index + 1 >= table.size())
                continue;

            const double frac = u - (double) index;
            sum += input[(size_t) k] * (table[index] + (table[index + 1] - table[index]) * frac);
        }

        output[n] = sum * scale;
    }

    return output;
}

/** One biquad run over a response in double precision (RBJ low- or high-pass). */
void filterResponse (std::vector<double>& x, bool lowPass, double frequencyHz, double q, double rateHz)
{
    const double w0 = 2.0 * pi * frequencyHz / rateHz;
    const double alpha = std::sin (w0) / (2.0 * q);
    const double c = std::cos (w0);
    const double a0 = 1.0 + alpha;
    const double b0 = (lowPass ? (1.0 - c) : (1.0 + c)) * 0.5 / a0;
    const double b1 = (lowPass ? (1.0 - c) : -(1.0 + c)) / a0;
    const double b2 = b0;
    const double a1 = -2.0 * c / a0;
    const double a2 = (1.0 - alpha) / a0;
    // The state starts at zero for each run and the result replaces the input at the same length,
    // so ringing beyond the last frame is dropped.
    double z1 = 0.0, z2 = 0.0;

    for (auto& v : x)
    {
        const double y = b0 * v + z1;
        z1 = b1 * v - a1 * y + z2;
        z2 = b2 * v - a2 * y;
        v = y;
    }
}

} // namespace

//==============================================================================
struct ConvolutionEngine::Stage
{
    int size = 0;            // partition length P; transforms of 2P
    int offset = 0;          // first response frame of this stage
    int numPartitions = 0;
    // 1, 8 and 64 for the sizes 64, 512 and 4096. A one-step stage does all its work at a single
    // boundary; the others have a whole block of time to finish.
    int steps = 1;           // 64-sample steps per block
    int forwardStep = 0;
    int inverseStep = 0;
    int stride = 0;
    const TransformPlan* plan = nullptr;

    // spectra: rows of 2 strides, the real half then the imaginary half
    AlignedFloats response;                 // numPartitions rows, already scaled by 1 / 2P
    // Row b modulo numPartitions holds the spectrum of input block b joined to the block before
    // it. A new block replaces the one numPartitions older, which no partition needs any longer.
    AlignedFloats input;                    // frequency-domain delay line, numPartitions rows
    AlignedFloats sum;
    AlignedFloats window;                   // 2P: transform input, then inverse output
    AlignedFloats ring;                     // 4P of recent input
    // In the spread stages process reads one array while the next block's result is written to the
    // other; the parity of the block number chooses between them.
    AlignedFloats output[2];                // results of alternate blocks
    int64_t block = 0;                      // the block being worked on
    int partitionsDone = 0;

    // split transforms (size >= splitStageSize): a row holds class 0 (L/2 + 1 bins), classes
    // 1 .. M/2 - 1 (L bins each) and the first L/2 bins of class M/2, where L = 2P / M; the other
    // classes mirror these as complex conjugates
    bool split = false;
    int classLength = 0;                    // L
    const TransformPlan* classPlan = nullptr;
    AlignedFloats twiddles;                 // M/2 rows of L cosines then L sines of 2 pi j r / 2P
    AlignedFloats scratch[4];               // L each: transform inputs and outputs
    AlignedFloats classSpectrum;            // a half spectrum of size L in the shared split layout

    static constexpr int halfClasses = classCount / 2;

    // For L = 1024 the classes start at 0, 513, 1537, 2561 and 3585 and end at 4097, which is size
    // + 1 bins. That equals the length of a plain half spectrum, so multiplyPartitions works on
    // both layouts unchanged.
    int classOffset (int r) const noexcept { return r == 0 ? 0 : classLength / 2 + 1 + (r - 1) * classLength; }
    int classBins (int r) const noexcept
    {
        return r == 0 ? classLength / 2 + 1 : (r == halfClasses ? classLength / 2 : classLength);
    }
    // Row 0 belongs to class 1, because the angles of class 0 are all zero and need no table; r
    // must therefore be 1 to halfClasses.
    const float* cosines (int r) const noexcept { return twiddles.data + (size_t) (r - 1) * 2 * (size_t) classLength; }
    const float* sines (int r) const noexcept { return cosines (r) + classLength; }

    void prepareSplit (const TransformPlan& smallPlan)
    {
        split = true;
        classLength = 2 * size / classCount;
        classPlan = &smallPlan;
        twiddles.allocate ((size_t) halfClasses * 2 * (size_t) classLength);

        for (int r = 1; r <= halfClasses; ++r)
        {
            auto* c = twiddles.data + (size_t) (r - 1) * 2 * (size_t) classLength;
            for (int j = 0; j < classLength; ++j)
            {
                const double angle = 2.0 * pi * (double) j * (double) r / (double) (2 * size);
                c[j] = (float) std::cos (angle);
                c[classLength + j] = (float) std::sin (angle);
            }
        }

        for (auto& buffer : scratch)
            buffer.allocate ((size_t) classLength);

        classSpectrum.allocate ((size_t) (2 * strideFor (classLength / 2 + 1)));
    }

    /** Moves a plain half spectrum of the 2P transform (re, im at one stride) into the class layout. */
    void toClassLayout (const float* re, const float* im, float* rowRe, float* rowIm) const noexcept
    {
        const int n = 2 * size;
        for (int r = 0; r <= halfClasses; ++r)
        {
            const int at = classOffset (r);
            for (int m = 0; m < classBins (r); ++m)
            {
                // Bins above size are missing from the half spectrum, but for a real signal they
                // are conjugates of their mirrors: r = 3, m = 600 asks for bin 4803 of 8192 and
                // takes bin 3389 with the imaginary sign flipped.
                const int k = classCount * m + r;
                rowRe[at + m] = k <= size ? re[k] : re[n - k];
                rowIm[at + m] = k <= size ? im[k] : -im[n - k];
            }
        }
    }

    /** Class r of the transform of window into slot. */
    void forwardClass (int r, float* slotRe, float* slotIm) noexcept
    {
        // Keeping only the bins k = 8m + r lets the window's eight segments of L samples be folded
        // into one, so a class costs one transform of length L instead of 2P.
        const int length = classLength;
        const int at = classOffset (r);
        const float* __restrict w = window.data;

        if (r == 0)
        {
            // Class 0 has no phase factors: the folded segments stay real, and a real transform
            // yields its L/2 + 1 bins.
            float* __restrict z = scratch[0].data;
            std::memcpy (z, w, (size_t) length * sizeof (float));
            for (int q = 1; q < classCount; ++q)
                for (int j = 0; j < length; ++j)
                    z[j] += w[j + q * length];

            const int specStride = strideFor (length / 2 + 1);
            fftwf_execute_split_dft_r2c (classPlan->forward, z, classSpectrum.data, classSpectrum.data + specStride);
            std::memcpy (slotRe, classSpectrum.data, (size_t) classBins (0) * sizeof (float));
            std::memcpy (slotIm, classSpectrum.data + specStride, (size_t) classBins (0) * sizeof (float));
            return;
        }

        // The phase splits into a factor that is constant within a segment, computed here, and one
        // that depends only on j, taken from the twiddle table after folding.
        float qc[classCount], qs[classCount];
        for (int q = 0; q < classCount; ++q)
        {
            const double angle = 2.0 * pi * (double) (q * r) / (double) classCount;
            qc[q] = (float) std::cos (angle);
            qs[q] = (float) std::sin (angle);
        }

        const float* __restrict tc = cosines (r);
        const float* __restrict ts = sines (r);
        float* __restrict zr = scratch[0].data;
        float* __restrict zi = scratch[1].data;

        // sum over q of w[j + qL] e^(-2 pi i q r / M), then times e^(-2 pi i j r / 2P)
        std::fill (zr, zr + length, 0.0f);
        std::fill (zi, zi + length, 0.0f);

        for (int q = 0; q < classCount; ++q)
        {
            const float* __restrict v = w + q * length;
            const float c = qc[q], sn = qs[q];
            for (int j = 0; j < length; ++j)
            {
                zr[j] += v[j] * c;
                zi[j] -= v[j] * sn;
            }
        }

        for (int j = 0; j < length; ++j)
        {
            const float a = zr[j], b = zi[j];
            zr[j] = a * tc[j] + b * ts[j];
            zi[j] = b * tc[j] - a * ts[j];
        }

        fftwf_execute_split_dft (classPlan->complexForward, zr, zi, scratch[2].data, scratch[3].data);
        // Class rows start at offsets such as 513, without the alignment the plans were made for,
        // so the transform runs in scratch and is copied out. For class M/2 only the first half is
        // kept, since the rest mirrors it.
        std::memcpy (slotRe + at, scratch[2].data, (size_t) classBins (r) * sizeof (float));
        std::memcpy (slotIm + at, scratch[3].data, (size_t) classBins (r) * sizeof (float));
    }

    /** Adds class r's part of the inverse transform of sum (its second half) to out; class 0 writes. */
    void inverseClass (int r, float* __restrict out) noexcept
    {
        const int length = classLength;
        const int at = classOffset (r);
        const float* accRe = sum.data + at;
        const float* accIm = sum.data + stride + at;

        if (r == 0)
        {
            const int specStride = strideFor (length / 2 + 1);
            // The complex-to-real transform may overwrite its input and expects the imaginary half
            // one small stride after the real half, while sum has it a full stage stride away; the
            // copy settles both.
            std::memcpy (classSpectrum.data, accRe, (size_t) classBins (0) * sizeof (float));
            std::memcpy (classSpectrum.data + specStride, accIm, (size_t) classBins (0) * sizeof (float));
            float* __restrict y = scratch[0].data;
            fftwf_execute_split_dft_c2r (classPlan->inverse, classSpectrum.data, classSpectrum.data + specStride, y);

            // Class 0 contributes a signal of period L, so the same y fits all four quarters of
            // the second half. Copying instead of adding is what removes the previous result from
            // out, so class 0 must run before the other classes.
            for (int q = halfClasses; q < classCount; ++q)
                std::memcpy (out + (q - halfClasses) * length, y, (size_t) length * sizeof (float));
            return;
        }

        float* __restrict xr = scratch[0].data;
        float* __restrict xi = scratch[1].data;
        std::memcpy (xr, accRe, (size_t) classBins (r) * sizeof (float));
        std::memcpy (xi, accIm, (size_t) classBins (r) * sizeof (float));

        if (r == halfClasses)
        {
            // the class is its own mirror: bin L - 1 - m is the conjugate of bin m
            for (int m = 0; m < length / 2; ++m)
            {
                // Only 512 of the 1024 bins are stored: m = 0 is bin 4 of the large transform, and
                // its mirror, bin 8188, is m = 1023.
                xr[length - 1 - m] = xr[m];
                xi[length - 1 - m] = -xi[m];
            }
        }

        float* __restrict yr = scratch[2].data;
        float* __restrict yi = scratch[3].data;
        fftwf_execute_split_dft (classPlan->complexForward, xi, xr, yi, yr);   // inverse

        const float* __restrict tc = cosines (r);
        const float* __restrict ts = sines (r);
        // classes r and M - r are conjugates: together twice the real part of one
        const float weight = r == halfClasses ? 1.0f : 2.0f;

        for (int j = 0; j < length; ++j)
        {
            const float ur = yr[j] * tc[j] - yi[j] * ts[j];   // times e^(+2 pi i j r / 2P)
            const float ui = yi[j] * tc[j] + yr[j] * ts[j];
            xr[j] = weight * ur;
            xi[j] = weight * ui;
        }

        for (int q = halfClasses; q < classCount; ++q)
        {
            const double angle = 2.0 * pi * (double) (q * r) / (double) classCount;
            const float c = (float) std::cos (angle), sn = (float) std::sin (angle);
            float* __restrict o = out + (q - halfClasses) * length;

            for (int j = 0; j < length; ++j)
                o[j] += c * xr[j] - sn * xi[j];   // real part of e^(+2 pi i q r / M) u
        }
    }

    void clearState() noexcept
    {
        // The response, twiddles and plans are kept, so the stage can run again at once from
        // silence.
        input.clear(); sum.clear();
        window.clear(); ring.clear(); output[0].clear(); output[1].clear();
        block = 0;
        partitionsDone = 0;
    }

    void multiplyPartitions (int from, int to) noexcept
    {
        // Partition p is multiplied by the spectrum p blocks older than the current one, and the
        // products add up in sum. The caller must have cleared sum and stored the current spectrum
        // first, as p = 0 uses it. partitionsDone marks where the next slice of work continues.
        const int bins = size + 1;
        float* __restrict accRe = sum.data;
        float* __restrict accIm = sum.data + stride;

        for (int p = from; p < to; ++p)
        {
            const float* __restrict xr = input.data + (size_t) positiveModulo (block - p, numPartitions) * 2 * (size_t) stride;
            const float* __restrict xi = xr + stride;
            const float* __restrict hr = response.data + (size_t) p * 2 * (size_t) stride;
            const float* __restrict hi = hr + stride;

            for (int i = 0; i < bins; ++i)
            {
                accRe[i] += xr[i] * hr[i] - xi[i] * hi[i];
                accIm[i] += xr[i] * hi[i] + xi[i] * hr[i];
            }
        }

        partitionsDone = to;
    }

    void stepSplit (int64_t t, int s) noexcept;

    /** Work of this stage at a 64-sample boundary t. */
    void step (int64_t t) noexcept
    {
        const int s = (int) ((t / ConvolutionEngine::headSize) % steps);

        if (split)
        {
            stepSplit (t, s);
            return;
        }

        if (s == forwardStep)
        {
            // Example for size 512: t = 1088 is step 1, so block becomes 1 and the window covers
            // input frames 0 to 1023. The inverse at t = 1472 fills output[1], which process
            // starts to play at time 1536.
            block = (t - (int64_t) s * ConvolutionEngine::headSize) / size - 1;
            const int ringSize = 4 * size;
            // The window is the previous block followed by the current one. start is a multiple of
            // P in a ring of 4P, so the copy wraps only when start is 3P: P samples from the end,
            // then P from the beginning.
            const auto start = (size_t) positiveModulo ((block - 1) * size, ringSize);
            const auto firstPart = std::min ((size_t) (2 * size), (size_t) ringSize - start);
            std::memcpy (window.data, ring.data + start, firstPart * sizeof (float));
            std::memcpy (window.data + firstPart, ring.data, ((size_t) (2 * size) - firstPart) * sizeof (float));

            float* slot = input.data + (size_t) positiveModulo (block, numPartitions) * 2 * (size_t) stride;
            fftwf_execute_split_dft_r2c (plan->forward, window.data, slot, slot + stride);
            sum.clear();
            partitionsDone = 0;
        }

        // Forward step 1 and inverse step 7 leave five steps, in which 14 partitions reach 2, 5,
        // 8, 11 and 14. A one-step stage gets -1 here and skips the branch.
        const int multiplySteps = inverseStep - forwardStep - 1;

        if (s > forwardStep && s < inverseStep && multiplySteps > 0)
        {
            const int i = s - forwardStep - 1;
            multiplyPartitions (partitionsDone, (int) ((int64_t) (i + 1) * numPartitions / multiplySteps));
        }

        if (s == inverseStep)
        {
            // Does all the products in a one-step stage; in a spread stage the slices have already
            // reached numPartitions and nothing is left.
            multiplyPartitions (partitionsDone, numPartitions);
            fftwf_execute_split_dft_c2r (plan->inverse, sum.data, sum.data + stride, window.data);
            // The products are circular over 2P, so the first half of the result is wrapped and
            // only the second half is the wanted output. The inverse may spoil sum, which the next
            // forward step clears anyway.
            std::memcpy (output[block & 1].data, window.data + size, (size_t) size * sizeof (float));
        }
    }
};

void ConvolutionEngine::Stage::stepSplit (int64_t t, int s) noexcept
{
    // steps 0 .. M/2: forward classes; then the products; the last M/2 + 1 steps: inverse classes
    float* slot = nullptr;

    if (s == 0)
    {
        // block and window are set at step 0 and must stay unchanged through step 4, because each
        // forward class transforms the same window into another part of the same row.
        block = t / size - 1;
        const int ringSize = 4 * size;
        const auto start = (size_t) positiveModulo ((block - 1) * size, ringSize);
        const auto firstPart = std::min ((size_t) (2 * size), (size_t) ringSize - start);
        std::memcpy (window.data, ring.data + start, firstPart * sizeof (float));
        std::memcpy (window.data + firstPart, ring.data, ((size_t) (2 * size) - firstPart) * sizeof (float));
        sum.clear();
        partitionsDone = 0;
    }

    if (s <= halfClasses)
    {
        slot = input.data + (size_t) positiveModulo (block, numPartitions) * 2 * (size_t) stride;
        forwardClass (s, slot, slot + stride);
        return;
    }

    // With 64 steps this is 59: steps 0 to 4 transform the input, 5 to 58 multiply in 54 slices,
    // and 59 to 63 run inverse classes 0 to 4. The result is complete one step before process
    // begins to read it.
    const int firstInverse = steps - halfClasses - 1;

    if (s < firstInverse)
    {
        const int multiplySteps = firstInverse - halfClasses - 1;
        const int i = s - halfClasses - 1;
        multiplyPartitions (partitionsDone, (int) ((int64_t) (i + 1) * numPartitions / multiplySteps));
        return;
    }

    if (s == firstInverse)
        multiplyPartitions (partitionsDone, numPartitions);

    inverseClass (s - firstInverse, output[block & 1].data);
}

struct ConvolutionEngine::Channel
{
    // Samples consumed since the last clear. It places the input in the rings and selects steps
    // and output blocks for every stage, so it may only restart together with their state.
    int64_t time = 0;
    // head[63] is the first tap, so a forward product over 64 history samples pairs it with the
    // newest one.
    float head[headSize] {};                   // the first taps, reversed
    float history[headSize - 1 + headSize] {}; // 63 past samples, then the current step's input
    std::vector<std::unique_ptr<Stage>> stages;

    void clearState() noexcept
    {
        time = 0;
        std::fill (std::begin (history), std::end (history), 0.0f);

        for (auto& stage : stages)
            stage->clearState();
    }
};

//==============================================================================
ConvolutionEngine::ConvolutionEngine() = default;
ConvolutionEngine::~ConvolutionEngine() = default;

int ConvolutionEngine::initialise (int sampleRateHz, int channelCount, int maximumBlockSize)
{
    if (sampleRateHz < 1000 || sampleRateHz > 768000 || channelCount < 1 || channelCount > 2
        || maximumBlockSize < 1 || maximumBlockSize > (1 << 16))
        return errorBadArgument;

    // Making the plans here spares setImpulseResponse the measuring. The sizes are 128, 1024 and
    // 8192; the split stage's class length is also 1024 and shares the plan of the 512 stage.
    for (auto size : stageSizes)
    {
        getTransformPlan (2 * size);
        if (size >= splitStageSize)
            getTransformPlan (2 * size / classCount);
    }

    sampleRate = sampleRateHz;
    numChannels = channelCount;
    maximumBlock = maximumBlockSize;
    blockLimit = maximumBlockSize;
    responseLength = 0;

    // New channels have zero taps and no stages, so process writes silence until a response is
    // set. Parameters, bands and factors keep their values.
    channels.clear();

    for (int c = 0; c < numChannels; ++c)
        channels.push_back (std::make_unique<Channel>());

    initialised = true;
    return ok;
}

int ConvolutionEngine::setParameter (int id, float value)
{
    if (! initialised)
        return errorNotInitialised;

    // NaN has to be stopped here: comparisons such as value < 0 and value > 4 are both false for
    // it, so the range checks would let it through.
    if (! std::isfinite (value))
        return errorOutOfRange;

    switch (id)
    {
        case wetGainParameter:
            if (value < 0.0f || value > 4.0f) return errorOutOfRange;
            wetGain = value;
            return ok;
        case preDelayParameter:
            if (value < 0.0f || value > 96000.0f) return errorOutOfRange;
            // The fraction is cut off, so 100.9 gives 100 frames, counted at the shaped response's
            // rate.
            preDelay = (int) value;
            return ok;
        case rateConversionParameter:
            if (value != 0.0f && value != 1.0f) return errorOutOfRange;
            rateConversion = value != 0.0f;
            return ok;
        case reverseParameter:
            if (value != 0.0f && value != 1.0f) return errorOutOfRange;
            reverse = value != 0.0f;
            return ok;
        case blockLimitParameter:
            if (value < 1.0f || value > (float) maximumBlock) return errorOutOfRange;
            blockLimit = (int) value;
            return ok;
        default:
            return errorUnknownParameter;
    }
}

float ConvolutionEngine::getParameter (int id) const noexcept
{
    switch (id)
    {
        case wetGainParameter:         return wetGain;
        case preDelayParameter:        return (float) preDelay;
        case rateConversionParameter:  return rateConversion ? 1.0f : 0.0f;
        case reverseParameter:         return reverse ? 1.0f : 0.0f;
        case blockLimitParameter:      return (float) blockLimit;
        // An unknown id reads as 0, which a caller can't tell from a parameter whose value is 0.
        default:                       return 0.0f;
    }
}

int ConvolutionEngine::createBand (int kind, int bank, BandHandle& handle)
{
    if (! initialised)
        return errorNotInitialised;

    if ((kind != highCutBand && kind != lowCutBand) || (bank != 0 && bank != 1))
        return errorBadArgument;

    for (int i = 0; i < maximumBands; ++i)
    {
        if (! bands[i].used)
        {
            // The starting frequencies, 24000 and 10 Hz, count as open in shapeResponse, so a new
            // band changes nothing until setBand moves it. The handle is written only on success.
            bands[i] = Band { true, kind, bank, kind == highCutBand ? 24000.0f : 10.0f, 0.0f, 0.0f };
            handle.index = i;
            return ok;
        }
    }

    return errorNoFreeBand;
}

int ConvolutionEngine::setBand (BandHandle handle, float frequencyHz, float resonanceDb, float steepness)
{
    if (handle.index < 0 || handle.index >= maximumBands || ! bands[handle.index].used)
        return errorUnknownBand;

    // Written as negated in-range tests so that NaN, for which each comparison is false, is
    // rejected as well.
    if (! (frequencyHz >= 10.0f && frequencyHz <= 24000.0f) || ! (resonanceDb >= 0.0f && resonanceDb <= 12.0f)
        || (steepness != 0.0f && steepness != 1.0f))
        return errorOutOfRange;

    auto& band = bands[handle.index];
    band.frequencyHz = frequencyHz;
    band.resonanceDb = resonanceDb;
    band.steepness = steepness;
    return ok;
}

int ConvolutionEngine::removeBand (BandHandle& handle)
{
    if (handle.index < 0 || handle.index >= maximumBands || ! bands[handle.index].used)
        return errorUnknownBand;

    bands[handle.index] = Band();
    // Makes further calls with this handle fail with errorUnknownBand.
    handle.index = -1;
    return ok;
}

int ConvolutionEngine::setFactors (float left, float right, int index)
{
    if (! initialised)
        return errorNotInitialised;

    if (index != 0 && index != 1)
        return errorBadArgument;

    if (! (left >= 0.5f && left <= 1.5f) || ! (right >= 0.5f && right <= 1.5f))
        return errorOutOfRange;

    // The two index pairs multiply in shapeResponse: 1.5 in both gives a channel 2.25 times the
    // wet gain.
    factors[index][0] = left;
    factors[index][1] = right;
    return ok;
}

void ConvolutionEngine::shapeResponse (std::vector<std::vector<double>>& response, int& rateHz) const
{
    for (size_t c = 0; c < response.size(); ++c)
    {
        const double gain = (double) wetGain * factors[0][c] * factors[1][c];

        for (auto& v : response[c])
            v *= gain;

        if (reverse)
            std::reverse (response[c].begin(), response[c].end());

        if (rateConversion && rateHz != sampleRate)
            response[c] = resample (response[c], rateHz, sampleRate);
    }

    // Updated only after the loop, because each channel's resampling compares with the source
    // rate; changing it earlier would leave the second channel unconverted. Without conversion the
    // bands are computed for the source rate.
    if (rateConversion)
        rateHz = sampleRate;

    for (int bank = 0; bank < 2; ++bank)
    {
        for (const auto& band : bands)
        {
            if (! band.used || band.bank != bank)
                continue;

            const bool lowPass = band.kind == highCutBand;
            // An open band is skipped entirely. For a high cut the second limit follows the rate:
            // at 44100 Hz it is 19845 Hz, so a band at 19900 Hz is left out.
            const bool open = lowPass ? (band.frequencyHz >= 20000.0f || band.frequencyHz >= 0.45f * (float) rateHz)
                                      : band.frequencyHz <= 10.0f;

            if (open)
                continue;

            // 0 dB gives the Butterworth value 0.7071 and 6 dB about 1.41. The biquad's gain at
            // its cutoff equals q, so these mean about -3 dB and +3 dB there for one pass.
            const double q = 0.7071067811865476 * std::pow (10.0, band.resonanceDb / 20.0);

            // Steepness 1 runs the same second-order filter twice, which doubles the slope and
            // also the level change at the cutoff in dB.
            for (auto& channel : response)
                for (int pass = 0; pass < (band.steepness != 0.0f ? 2 : 1); ++pass)
                    filterResponse (channel, lowPass, band.frequencyHz, q, rateHz);
        }
    }

    // Inserted last, so that reversal can't move the silence to the end and resampling can't
    // change its length.
    if (preDelay > 0)
        for (auto& channel : response)
            channel.insert (channel.begin(), (size_t) preDelay, 0.0);
}

int ConvolutionEngine::setImpulseResponse (const float* const* source, int numFrames, int sourceChannels, int sourceRateHz)
{
    if (! initialised)
        return errorNotInitialised;

    if (source == nullptr || sourceChannels < 1 || numFrames < 0 || numFrames > maximumResponseFrames
        || sourceRateHz < 1000 || sourceRateHz > 768000)
        return errorBadArgument;

    // Null channel pointers are accepted only for an empty response, where no frame is read.
    for (int c = 0; c < sourceChannels; ++c)
        if (source[c] == nullptr && numFrames > 0)
            return errorBadArgument;

    // a mono response feeds every channel; extra response channels are left out
    std::vector<std::vector<double>> response ((size_t) numChannels);

    for (int c = 0; c < numChannels; ++c)
    {
        const float* data = source[std::min (c, sourceChannels - 1)];
        response[(size_t) c].assign (data, data + numFrames);
    }

    int rateHz = sourceRateHz;
    shapeResponse (response, rateHz);
    // All channels have equal lengths, since they share frame count, rates and pre-delay; frames
    // beyond the limit are cut off.
    const int length = (int) std::min<size_t> (response[0].size(), (size_t) maximumResponseFrames);

    std::vector<std::unique_ptr<Channel>> built;

    for (int c = 0; c < numChannels; ++c)
    {
        auto channel = std::make_unique<Channel>();
        const auto& h = response[(size_t) c];

        // A response shorter than 64 frames leaves the remaining taps at zero.
        for (int k = 0; k < headSize; ++k)
            channel->head[headSize - 1 - k] = k < length ? (float) h[(size_t) k] : 0.0f;

        int spreadIndex = 0;

        for (int s = 0; s < stageCount; ++s)
        {
            const int begin = stageOffsets[s];
            const int end = s + 1 < stageCount ? std::min (length, stageOffsets[s + 1]) : length;

            // The offsets ascend, so once a stage has no frames the later ones have none either. A
            // response of up to 64 frames needs no stage at all.
            if (end <= begin)
                break;

            auto stage = std::make_unique<Stage>();
            stage->size = stageSizes[s];
            stage->offset = begin;
            // Rounded up to whole partitions: for a length of 3000 the 512 stage covers frames
            // 1024 to 2999, 1976 in all, which need 4.
            stage->numPartitions = (end - begin + stage->size - 1) / stage->size;
            stage->steps = stage->size / headSize;
            stage->plan = &getTransformPlan (2 * stage->size);
            stage->stride = strideFor (stage->size + 1);

            if (stage->size >= splitStageSize)
            {
                stage->prepareSplit (getTransformPlan (2 * stage->size / classCount));
            }
            else if (stage->steps == 1)
            {
                stage->forwardStep = stage->inverseStep = 0;
            }
            else
            {
                // stagger the transforms of the spread stages so that they fall on different steps
                stage->forwardStep = 1 + spreadIndex;
                // The 512 stage is the only one that gets here with these sizes, with spreadIndex
                // 0: forward at step 1, inverse at step 7.
                stage->inverseStep = stage->steps - 1 - 2 * spreadIndex;
                ++spreadIndex;
            }

            const auto rowSize = 2 * (size_t) stage->stride;
            stage->response.allocate ((size_t) stage->numPartitions * rowSize);
            stage->input.allocate ((size_t) stage->numPartitions * rowSize);
            stage->sum.allocate (rowSize);
            stage->window.allocate ((size_t) (2 * stage->size));
            stage->ring.allocate ((size_t) (4 * stage->size));
            stage->output[0].allocate ((size_t) stage->size);
            stage->output[1].allocate ((size_t) stage->size);

            // FFTW doesn't normalise, so a forward and an inverse transform together multiply by
            // 2P. Dividing the response once avoids a scaling pass in the audio path.
            const float scale = 1.0f / (float) (2 * stage->size);

            for (int p = 0; p < stage->numPartitions; ++p)
            {
                // Clearing keeps the second half zero, which the overlap method needs, and pads a
                // last partition that ends early.
                stage->window.clear();

                for (int k = 0; k < stage->size; ++k)
                {
                    const int frame = begin + p * stage->size + k;
                    if (frame < end)
                        stage->window.data[k] = (float) h[(size_t) frame] * scale;
                }

                float* row = stage->response.data + (size_t) p * rowSize;

                if (stage->split)
                {
                    // sum only lends its memory here: the plain spectrum has to exist in full
                    // before its bins can be sorted into classes.
                    fftwf_execute_split_dft_r2c (stage->plan->forward, stage->window.data, stage->sum.data,
                                                 stage->sum.data + stage->stride);
                    stage->toClassLayout (stage->sum.data, stage->sum.data + stage->stride, row, row + stage->stride);
                }
                else
                {
                    fftwf_execute_split_dft_r2c (stage->plan->forward, stage->window.data, row, row + stage->stride);
                }
            }

            // Must follow the loop, which has used window and, in a split stage, sum as work
            // space; the response rows aren't touched.
            stage->clearState();
            channel->stages.push_back (std::move (stage));
        }

        built.push_back (std::move (channel));
    }

    // Replaced only when everything is built, so the early error returns leave the previous
    // response in place. The new channels start at time 0 with an empty history.
    channels = std::move (built);
    responseLength = length;
    return ok;
}

int ConvolutionEngine::reset (int, int) noexcept
{
    if (! initialised)
        return errorNotInitialised;

    // The response and its stages stay; only the signal state and the clock go back to zero. Both
    // arguments are ignored.
    for (auto& channel : channels)
        channel->clearState();

    return ok;
}

void ConvolutionEngine::runBoundary (Channel& channel) noexcept
{
    // Moves the newest 63 samples to the front, where they are the past of the next 64-sample
    // step.
    std::memmove (channel.history, channel.history + headSize, (headSize - 1) * sizeof (float));

    for (auto& stage : channel.stages)
        stage->step (channel.time);
}

int ConvolutionEngine::process (const float* const* input, float* const* output, int channelCount, int numSamples) noexcept
{
    if (! initialised)
        return errorNotInitialised;

    // Tested before the pointers, so an empty block succeeds even with null arrays.
    if (numSamples == 0)
        return ok;

    if (input == nullptr || output == nullptr || numSamples < 0 || channelCount < 0)
        return errorBadArgument;

    // Output channels beyond the engine's own are left unwritten.
    const int count = std::min (channelCount, numChannels);

    for (int c = 0; c < count; ++c)
    {
        auto& channel = *channels[(size_t) c];
        const float* in = input[c];
        float* out = output[c];

        if (in == nullptr || out == nullptr)
            continue;

        int done = 0;

        while (done < numSamples)
        {
            // Pieces end at 64-sample boundaries: a first block of 100 samples runs as 64 and 36,
            // and the next call continues at position 36.
            const int position = (int) (channel.time & (headSize - 1));
            const int length = std::min (numSamples - done, headSize - position);

            // take the input first: the output may overwrite it
            std::memcpy (channel.history + headSize - 1 + position, in + done, (size_t) length * sizeof (float));

            for (auto& stage : channel.stages)
            {
                // The mask replaces a modulo, which works because 4P is a power of two.
                const int mask = 4 * stage->size - 1;
                for (int i = 0; i < length; ++i)
                    stage->ring.data[(channel.time + i) & mask] = in[done + i];
            }

            float wet[headSize];

            for (int i = 0; i < length; ++i)
            {
                const float* x = channel.history + position + i;
                float sum = 0.0f;

                for (int k = 0; k < headSize; ++k)
                    sum += channel.head[k] * x[k];

                wet[i] = sum;
            }

            for (auto& stage : channel.stages)
            {
                // The offset is 1 block for the smallest stage and 2 for the others, so this names
                // the block that was finished last. It is negative at the start, but the parity
                // still selects one of the two arrays, which hold zeros then.
                const auto blockIndex = channel.time / stage->size - stage->offset / stage->size;
                const float* result = stage->output[blockIndex & 1].data + (channel.time % stage->size);

                for (int i = 0; i < length; ++i)
                    wet[i] += result[i];
            }

            std::memcpy (out + done, wet, (size_t) length * sizeof (float));

            channel.time += length;
            done += length;

            // Runs before the next sample is taken, so that the smallest stage's result for the
            // coming 64 samples is ready in time.
            if ((channel.time & (headSize - 1)) == 0)
                runBoundary (channel);
        }
    }

    return ok;
}

} // namespace ombrixal
