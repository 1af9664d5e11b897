#pragma once

#include "engine/core/Event.h"
#include "engine/core/WorldService.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayShelf.h"

#include <array>
#include <optional>

namespace Torvik::Aeloria {

/// Records every gameplay run as a `Replay`: from the frame after the gameplay scene loads until
/// the next scene load or the end of the application, the input service's state of each frame
/// as the frame's components see it, and the character's position after every physics step from
/// the first step the run plays until its play ends (the ghost track). Add it after every service
/// that feeds the input in its own `OnFrameBegin` (the input script player), so it sees what they
/// fed, and after the physics, so it sees where each step left the character. Each finished run
/// goes to the shelf, when there is one.
class ReplayRecorder : public eng::WorldService {
public:
    /// `header` holds what the run was started with (version, content, seed, autopilot); the
    /// level, character and controls are read from the save data when a run begins.
    ReplayRecorder(eng::World& world, Replay header, std::optional<ReplayShelf> shelf);

    /// Traces `event` and keeps it with the run being recorded, so that a playback writes it at
    /// the same moment. For the one who plays (the autopilot), not for the rules.
    static void Note(const std::string& event, const eng::Json& fields);

    /// The run being recorded, if one is.
    const std::optional<Replay>& Current() const { return m_current; }
    /// The last run finished.
    const std::optional<Replay>& Finished() const { return m_finished; }
    /// Raised with each run that played at least a frame, once it is finished and kept: at the
    /// next scene load, or when the world shuts down (before the services added after this one
    /// hear of the shutdown).
    eng::Event<const Replay&> onRunFinished;
    /// The run being recorded as it stands, when its play has ended (game over or completed), or
    /// whatever its state `quitting`, and it was not taken before; `onRunFinished` is then not
    /// raised for it. For an application going to the background on the result screen, where a
    /// phone may end the process without a word, and for a quit that no shutdown follows (a
    /// browser page's loop just stops).
    std::optional<Replay> TakeEndedRun(bool quitting = false);

    void OnFrameBegin(eng::World& world) override;
    void OnFixedStep(eng::World& world) override;
    void OnWorldShutdown(eng::World& world) override;

private:
    void Begin(eng::World& world);
    void Finish();
    /// Keeps a daily climb's run as its day's best when it is, and drops the files of days no
    /// longer kept.
    static void KeepDaily(const ReplayShelf& shelf, const Replay& run);
    void RecordKeys(const eng::Input& input, std::uint64_t frame);
    /// The frame's nudge, and the assists the run has used so far.
    static void RecordAssists(const eng::World& world, Replay& run);

    Replay m_header;
    std::optional<ReplayShelf> m_shelf;
    std::optional<Replay> m_current;
    std::optional<Replay> m_finished;
    std::array<bool, static_cast<std::size_t>(eng::Key::Count)> m_held{};
    /// The run's play has ended (or its track is full): no more ghost positions.
    bool m_trackEnded = false;
    /// The current run was handed out by `TakeEndedRun`.
    bool m_taken = false;
};

} // namespace Torvik::Aeloria
