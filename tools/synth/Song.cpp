/*
 * Renders a Song into one stereo loop. Each note becomes a mono hit that is added, panned, to a
 * dry bus and to the echo or reverb send its track uses; the effects then run over whole buses and
 * join the dry mix. Filtering and peak scaling come last, on the complete mix.
 */
#include "Song.h"

#include "Drums.h"
#include "Echo.h"
#include "Filter.h"
#include "Reverb.h"
#include "SendEffect.h"

#include <cmath>

namespace synth {
namespace {

// The buses every track feeds: the dry mix and the two effect sends.
struct Buses {
    explicit Buses(std::size_t frames) : dry(frames), echo(frames), reverb(frames) {}
    StereoBuffer dry;
    StereoBuffer echo;
    StereoBuffer reverb;
};

Signal RenderHit(const Track& track, const Note& note, double secondsPerBeat, std::uint64_t seed) {
    switch (track.kind) {
    case InstrumentKind::Voice:
        return RenderVoice(track.voice, KeyFrequency(note.key), note.lengthBeats * secondsPerBeat,
                           note.velocity, seed);
    case InstrumentKind::Kick:
        return RenderKick(note.velocity);
    case InstrumentKind::Snare:
        return RenderSnare(note.velocity, seed);
    case InstrumentKind::Clap:
        return RenderClap(note.velocity, seed);
    case InstrumentKind::ClosedHat:
        return RenderHat(note.velocity, false, seed);
    case InstrumentKind::OpenHat:
        return RenderHat(note.velocity, true, seed);
    case InstrumentKind::Shaker:
        return RenderShaker(note.velocity, seed);
    }
    // Reached only if kind holds a value outside the enumerators.
    return {};
}

void RenderTrack(const Track& track, double secondsPerBeat, std::uint64_t seed, Buses& buses) {
    for (std::size_t i = 0; i < track.notes.size(); ++i) {
        const Note& note = track.notes[i];
        // Each note gets its own seed, so repeated snares or hats differ in their noise yet come
        // out the same on every render.
        const Signal hit = RenderHit(track, note, secondsPerBeat, seed + i * 7919);
        // Worked out from the beat itself rather than by adding up lengths, so rounding does not
        // build up over the loop.
        const std::size_t start = FramesFor(note.startBeat * secondsPerBeat);
        AddIntoLoop(buses.dry, hit, start, track.gain, track.pan);
        if (track.echoSend > 0.0f) {
            // Sends are taken after gain: a gain of 0.3 with a send of 0.18 feeds 0.054, so
            // turning a track down lowers its echo too.
            AddIntoLoop(buses.echo, hit, start, track.gain * track.echoSend, track.pan);
        }
        if (track.reverbSend > 0.0f) {
            AddIntoLoop(buses.reverb, hit, start, track.gain * track.reverbSend, track.pan);
        }
    }
}

// Takes out the rumble below hearing that sweeping kicks and sub-basses leave, keeping the loop's join.
void RemoveRumble(StereoBuffer& mix) {
    for (Signal* channel : {&mix.left, &mix.right}) {
        StateVariableFilter filter(FilterMode::HighPass, 30.0);
        // The first pass only settles the filter on the loop and leaves the samples alone; the
        // second starts from that state and overwrites them. Writing in both would filter the
        // sound twice.
        for (int pass = 0; pass < 2; ++pass) {
            for (float& sample : *channel) {
                const float filtered = filter.Process(sample);
                if (pass == 1) {
                    sample = filtered;
                }
            }
        }
    }
}

} // namespace

std::size_t LoopFrames(const Song& song) {
    return FramesFor(song.bars * song.beatsPerBar * 60.0 / song.bpm);
}

StereoBuffer RenderSong(const Song& song) {
    const double secondsPerBeat = 60.0 / song.bpm;
    Buses buses(LoopFrames(song));
    for (std::size_t i = 0; i < song.tracks.size(); ++i) {
        RenderTrack(song.tracks[i], secondsPerBeat, song.seed * 1000003 + i * 104729, buses);
    }
    Echo echo(song.echoBeats * secondsPerBeat, song.echoFeedback, 4500.0);
    Reverb reverb(song.reverbRoom, 0.5);
    StereoBuffer mix = buses.dry;
    AddBus(mix, RenderLoopedWet(echo, buses.echo), 1.0f);
    AddBus(mix, RenderLoopedWet(reverb, buses.reverb), song.reverbReturn);
    RemoveRumble(mix);
    // Comes last because the added buses and the filter both change the peak.
    NormalizePeak(mix, song.peakDb);
    return mix;
}

} // namespace synth
