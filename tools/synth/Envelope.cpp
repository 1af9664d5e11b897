#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kShortestEdge = 0.002;

// Falls from 1 at x = 0 to exactly 0 at x = 1 along an exponential curve (about 40 dB).
double Fall(double x) {
    if (x >= 1.0) {
        return 0.0;
    }
    const double floor = std::exp(-4.6);
    return (std::exp(-4.6 * std::max(x, 0.0)) - floor) / (1.0 - floor);
}

double Attack(const Adsr& adsr) {
    return std::max(adsr.attack, kShortestEdge);
}

double Release(const Adsr& adsr) {
    return std::max(adsr.release, kShortestEdge);
}

double HeldLevel(const Adsr& adsr, double seconds) {
    const double attack = Attack(adsr);
    if (seconds < attack) {
        return seconds / attack;
    }
    if (adsr.decay <= 0.0) {
        return adsr.sustain;
    }
    return adsr.sustain + (1.0 - adsr.sustain) * Fall((seconds - attack) / adsr.decay);
}

// A note always finishes its attack, so a one-shot held for zero seconds still sounds.
double ReleaseStart(const Adsr& adsr, double heldSeconds) {
    return std::max(heldSeconds, Attack(adsr));
}

} // namespace

double EnvelopeLevel(const Adsr& adsr, double seconds, double heldSeconds) {
    if (seconds < 0.0) {
        return 0.0;
    }
    const double releaseStart = ReleaseStart(adsr, heldSeconds);
    if (seconds < releaseStart) {
        return HeldLevel(adsr, seconds);
    }
    return HeldLevel(adsr, releaseStart) * Fall((seconds - releaseStart) / Release(adsr));
}

double EnvelopeLength(const Adsr& adsr, double heldSeconds) {
    return ReleaseStart(adsr, heldSeconds) + Release(adsr);
}

} // namespace synth
