#pragma once

#include "engine/core/WorldService.h"
#include "game/replay/Replay.h"

#include <cstddef>
#include <optional>
#include <string>

namespace Torvik::Aeloria {

/// Plays a `Replay` back: once the menu has booted it starts the recorded level with the
/// recorded character and controls (stored as the level selection stores them), at the frame
/// the original run started it, then feeds the input service each recorded frame's input between
/// frames, where a person's input arrives. After the last recorded frame it asks the application
/// to quit. While it plays it measures what the run reaches (its score, the frames it played in
/// the gameplay scene, what the autopilot's notes say at their frames), so that `Verdict` can
/// tell a replay that holds from one whose claims its own input does not bear out.
class ReplayPlayer : public eng::WorldService {
public:
    explicit ReplayPlayer(Replay replay) : m_replay(std::move(replay)) {}

    bool IsDone() const { return m_done; }
    /// Why the playback stopped early, or "".
    const std::string& Failure() const { return m_failure; }
    /// Passes when the playback has played every recorded frame in the gameplay scene and reached
    /// the score and the notes the replay claims; otherwise refused with the first thing that does
    /// not hold. Meaningful once the playback has ended (done, or stopped by the application).
    [[nodiscard]] eng::Check Verdict() const;

    void OnFrameEnd(eng::World& world) override;

private:
    void StartLevel(eng::World& world);
    void EmitNotes(const eng::World& world, std::uint64_t frame);
    void Measure(const eng::World& world, std::uint64_t frame);
    void CheckNote(const eng::World& world, const Replay::Note& note);
    void Feed(eng::World& world, std::uint64_t frame);
    /// The recorded nudge of the coming frame into the nudge's channel.
    void FeedNudge(eng::World& world);
    void Fail(eng::World& world, const std::string& reason);

    Replay m_replay;
    std::size_t m_tiltRun = 0;
    std::uint64_t m_tiltFramesLeft = 0;
    std::size_t m_nudgeRun = 0;
    std::uint64_t m_nudgeFramesLeft = 0;
    std::size_t m_nextKey = 0;
    std::size_t m_nextPointer = 0;
    std::size_t m_nextNote = 0;
    bool m_done = false;
    std::string m_failure;
    bool m_started = false;
    /// Recorded frames played so far, all of them in the gameplay scene.
    std::uint64_t m_framesPlayed = 0;
    /// The frame the gameplay scene was left at, when it was left before the recorded end.
    std::optional<std::uint64_t> m_leftAt;
    /// The score as the recorder reads it: at the start of the last frame played.
    int m_score = 0;
    /// The first note that did not hold at its frame, "" when all did.
    std::string m_noteFault;
};

} // namespace Torvik::Aeloria
