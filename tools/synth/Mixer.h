#pragma once

#include "Signal.h"

#include <cstddef>

namespace synth {

/// Two channels of equal length: the bus a music loop is mixed on.
struct StereoBuffer {
    explicit StereoBuffer(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}

    /// Samples per channel.
    std::size_t Frames() const { return left.size(); }

    Signal left;
    Signal right;
};

/// Adds `source` × `gain` into `target` from sample `offset` on, growing `target` as needed.
void AddInto(Signal& target, const Signal& source, std::size_t offset, float gain);

/// Adds `source` × `gain` into the loop `target` from `offset` on, panned by `pan` (-1 left, 0 centre,
/// +1 right, equal power). What runs past the loop's end wraps to its start, so the loop is seamless.
void AddIntoLoop(StereoBuffer& target, const Signal& source, std::size_t offset, float gain, float pan);

/// Multiplies every sample by `gain`.
void Scale(Signal& signal, float gain);

/// Adds every sample of `source` × `gain` into `target`; both must have the same length.
void AddBus(StereoBuffer& target, const StereoBuffer& source, float gain);

/// The largest absolute sample.
float PeakOf(const Signal& signal);
float PeakOf(const StereoBuffer& buffer);

/// Scales the whole signal so that its peak sits at `peakDb` dBFS (below 0 leaves headroom).
/// A silent signal is left as it is.
void NormalizePeak(Signal& signal, double peakDb);
void NormalizePeak(StereoBuffer& buffer, double peakDb);

/// Drops the trailing samples quieter than `floorDb` below the peak, then fades the last
/// `fadeSeconds` to zero, so a short effect ends soon after it stops being heard.
void TrimTail(Signal& signal, double floorDb, double fadeSeconds);

} // namespace synth
