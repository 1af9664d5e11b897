#pragma once

namespace synth {

/// Attack, decay, sustain, release, in seconds (sustain is a level in [0, 1]). Decay and release are
/// exponential curves that land exactly on their targets, so a note never ends with a step.
struct Adsr {
    double attack = 0.005;
    double decay = 0.2;
    double sustain = 0.7;
    double release = 0.2;
};

/// The envelope's level in [0, 1] at `seconds` after the note starts, for a note let go at `heldSeconds`.
/// Attack and release are never shorter than 2 ms, which keeps every note free of clicks, and the attack
/// always completes: a drum hit held for 0 s rises, then releases.
double EnvelopeLevel(const Adsr& adsr, double seconds, double heldSeconds);

/// The whole length of such a note in seconds: held time (at least the attack) plus release.
double EnvelopeLength(const Adsr& adsr, double heldSeconds);

} // namespace synth
