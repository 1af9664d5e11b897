/*
 * Sums mono signals into longer signals or stereo loops and sets their final level. The adding
 * functions accumulate on what the target already holds, so parts can be layered one after
 * another. Normalizing and tail trimming both measure the peak first, and so belong after the last
 * part has been added.
 */
#include "Mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace synth {
namespace {

// `peak` must be above zero; both callers check this before dividing by it.
float GainToPeak(float peak, double peakDb) {
    return static_cast<float>(GainFromDb(peakDb) / peak);
}

} // namespace

void Scale(Signal& signal, float gain) {
    for (float& sample : signal) {
        sample *= gain;
    }
}

void AddInto(Signal& target, const Signal& source, std::size_t offset, float gain) {
    // A source of 50 samples at offset 80 grows a target of 100 to 130; any gap before the offset
    // is filled with silence.
    if (target.size() < offset + source.size()) {
        target.resize(offset + source.size(), 0.0f);
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        target[offset + i] += source[i] * gain;
    }
}

void AddIntoLoop(StereoBuffer& target, const Signal& source, std::size_t offset, float gain, float pan) {
    const std::size_t frames = target.Frames();
    assert(frames > 0);
    if (frames == 0) {
        return;
    }
    // Maps pan -1 to +1 onto 0 to a quarter turn. The squares of cosine and sine add up to 1,
    // which keeps the power constant: centre gives about 0.707 on each side.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    const float leftGain = gain * static_cast<float>(std::cos(angle));
    const float rightGain = gain * static_cast<float>(std::sin(angle));
    for (std::size_t i = 0; i < source.size(); ++i) {
        const std::size_t frame = (offset + i) % frames;
        target.left[frame] += source[i] * leftGain;
        target.right[frame] += source[i] * rightGain;
    }
}

void AddBus(StereoBuffer& target, const StereoBuffer& source, float gain) {
    assert(target.Frames() == source.Frames());
    const std::size_t frames = std::min(target.Frames(), source.Frames());
    for (std::size_t i = 0; i < frames; ++i) {
        target.left[i] += source.left[i] * gain;
        target.right[i] += source.right[i] * gain;
    }
}

float PeakOf(const Signal& signal) {
    float peak = 0.0f;
    for (const float sample : signal) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

float PeakOf(const StereoBuffer& buffer) {
    return std::max(PeakOf(buffer.left), PeakOf(buffer.right));
}

void NormalizePeak(Signal& signal, double peakDb) {
    const float peak = PeakOf(signal);
    if (peak > 0.0f) {
        Scale(signal, GainToPeak(peak, peakDb));
    }
}

void NormalizePeak(StereoBuffer& buffer, double peakDb) {
    const float peak = PeakOf(buffer);
    if (peak > 0.0f) {
        // Both channels share one gain taken from the louder of them, which preserves the stereo
        // balance.
        const float gain = GainToPeak(peak, peakDb);
        Scale(buffer.left, gain);
        Scale(buffer.right, gain);
    }
}

void TrimTail(Signal& signal, double floorDb, double fadeSeconds) {
    // The sign of `floorDb` does not matter: 60 and -60 both mean 60 dB below the peak. A silent
    // signal has a floor of 0 and is trimmed to nothing.
    const float floor = PeakOf(signal) * static_cast<float>(GainFromDb(-std::fabs(floorDb)));
    std::size_t end = signal.size();
    while (end > 0 && std::fabs(signal[end - 1]) <= floor) {
        --end;
    }
    signal.resize(end);
    const std::size_t fade = std::min(FramesFor(fadeSeconds), signal.size());
    // With a fade of 4 samples the factors, counted back from the end, are 0, 0.25, 0.5 and 0.75.
    for (std::size_t i = 0; i < fade; ++i) {
        // i counts back from the last sample, which becomes exactly zero.
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

} // namespace synth
