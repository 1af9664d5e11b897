/*
 * Wraps mixing, echo, reverb and mastering into single steps that change a clip in place. The echo
 * and reverb render only the wet signal from the clip as it stands, so sounds placed afterwards
 * stay dry.
 */
#include "EffectTools.h"

#include "Echo.h"
#include "Mixer.h"
#include "Reverb.h"
#include "SendEffect.h"

namespace synth {
namespace {

constexpr double kTailFloorDb = -50.0;
constexpr double kEndFadeSeconds = 0.008;

} // namespace

void Place(Signal& clip, const Signal& sound, double atSeconds, float gain) {
    AddInto(clip, sound, FramesFor(atSeconds), gain);
}

void AddEcho(Signal& clip, double delaySeconds, float feedback, float wet, double tailSeconds) {
    Echo echo(delaySeconds, feedback, 5000.0);
    AddInto(clip, RenderMonoWet(echo, clip, tailSeconds), 0, wet);
}

void AddReverb(Signal& clip, double roomSize, float wet, double tailSeconds) {
    Reverb reverb(roomSize, 0.5);
    AddInto(clip, RenderMonoWet(reverb, clip, tailSeconds), 0, wet);
}

// Must come last: anything mixed in later would shift the peak and follow the fade.
void FinishEffect(Signal& clip, double peakDb) {
    TrimTail(clip, kTailFloorDb, kEndFadeSeconds);
    NormalizePeak(clip, peakDb);
}

} // namespace synth
