#pragma once

#include "Mixer.h"
#include "Signal.h"

namespace synth {

/// Runs a stereo effect (anything with `Process(inL, inR, outL&, outR&)`) over a loop's send bus twice
/// and returns the second pass: the tail ringing past the loop's end is then already in its start,
/// so the loop joins without a gap in the echoes.
template <typename Effect> StereoBuffer RenderLoopedWet(Effect& effect, const StereoBuffer& send) {
    StereoBuffer wet(send.Frames());
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < send.Frames(); ++i) {
            effect.Process(send.left[i], send.right[i], wet.left[i], wet.right[i]);
        }
    }
    return wet;
}

/// Runs a stereo effect over a mono clip and `tailSeconds` of silence after it, and returns the
/// effect's output folded to mono (the clip itself is not included).
template <typename Effect> Signal RenderMonoWet(Effect& effect, const Signal& send, double tailSeconds) {
    Signal wet(send.size() + FramesFor(tailSeconds), 0.0f);
    for (std::size_t i = 0; i < wet.size(); ++i) {
        const float input = i < send.size() ? send[i] : 0.0f;
        float left = 0.0f;
        float right = 0.0f;
        effect.Process(input, input, left, right);
        wet[i] = 0.5f * (left + right);
    }
    return wet;
}

} // namespace synth
