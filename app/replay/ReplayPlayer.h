#pragma once

#include "app/replay/Replay.h"
#include "engine/core/WorldService.h"

#include <cstddef>
#include <string>

namespace Torvik::Aeloria {

/// Plays a `Replay` back: once the menu has booted it starts the recorded level with the
/// recorded character and controls (stored as the level selection stores them), at the frame
/// the original run started it, then feeds the input service each recorded frame's input between
/// frames, where a person's input arrives. After the last recorded frame it asks the application
/// to quit.
class ReplayPlayer : public eng::WorldService {
public:
    explicit ReplayPlayer(Replay replay) : m_replay(std::move(replay)) {}

    bool IsDone() const { return m_done; }
    /// Why the playback stopped early, or "".
    const std::string& Failure() const { return m_failure; }

    void OnFrameEnd(eng::World& world) override;

private:
    void StartLevel(eng::World& world);
    void EmitNotes(std::uint64_t frame);
    void Feed(eng::World& world, std::uint64_t frame);
    void Fail(eng::World& world, const std::string& reason);

    Replay m_replay;
    std::size_t m_tiltRun = 0;
    std::uint64_t m_tiltFramesLeft = 0;
    std::size_t m_nextKey = 0;
    std::size_t m_nextPointer = 0;
    std::size_t m_nextNote = 0;
    bool m_done = false;
    std::string m_failure;
};

} // namespace Torvik::Aeloria
