#pragma once

#include "Signal.h"

namespace synth {

/// Building blocks shared by the sound effects.

/// Adds `sound` × `gain` into `clip` starting `atSeconds` in.
void Place(Signal& clip, const Signal& sound, double atSeconds, float gain);

/// Adds a ping-pong echo of the clip at level `wet`, letting it ring `tailSeconds` past the end.
void AddEcho(Signal& clip, double delaySeconds, float feedback, float wet, double tailSeconds);

/// Adds a room reverb of the clip at level `wet`, letting it ring `tailSeconds` past the end.
void AddReverb(Signal& clip, double roomSize, float wet, double tailSeconds);

/// Masters an effect: cuts the inaudible tail, fades the last few milliseconds to zero and sets the
/// peak to `peakDb` dBFS.
void FinishEffect(Signal& clip, double peakDb);

} // namespace synth
