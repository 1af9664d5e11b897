#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/WorldService.h"
#include "game/autopilot/AutopilotBrain.h"

#include <array>
#include <cstdint>
#include <string>

namespace eng {
class GameObject;
class Input;
} // namespace eng

namespace Torvik::Aeloria {

/// Plays one level (or the endless climb) as a player would, through the screen only: once the
/// menu has booted it chooses level `level` as the level selection does (or the endless climb as
/// its menu button does) (stores it, saves, loads "Gameplay"),
/// taps the play button, then steers by pressing and releasing the on-screen left and right
/// controls with injected pointer events. It never moves the character itself. When the run
/// has ended (and its result dialog has had time to show), or after `maxSeconds` of game time,
/// it asks the application to quit.
///
/// It steers with a human hand: at every bounce it draws a reaction delay (its decisions reach the
/// controls that many frames late) and an aim error (it aims that far beside the spot it chose),
/// from a stream of its own seeded from `seed`. Over many seeds the share of runs it completes
/// then says how hard a layout is to steer, not only whether one perfect hand gets through.
class Autopilot : public eng::WorldService {
public:
    /// Pointer ids of the two steering fingers and of the tapping finger.
    static constexpr int kLeftFinger = 1;
    static constexpr int kRightFinger = 2;
    static constexpr int kTapFinger = 3;
    /// Game seconds the autopilot stays after the run's end before quitting.
    static constexpr float kLingerSeconds = 1.5f;

    /// The `level` that stands for the endless climb.
    static constexpr int kEndless = -1;

    /// A bounce's reaction delay lies in [kMinReactionFrames, kMaxReactionFrames] frames of 1/60 s.
    static constexpr int kMinReactionFrames = 3;
    static constexpr int kMaxReactionFrames = 8;
    /// A bounce's aim error lies in [-kMaxAimError, kMaxAimError] units.
    static constexpr float kMaxAimError = 0.15f;

    /// `level` is zero-based, or `kEndless`; `maxSeconds` 0 or less has no limit. Without `drive` it only
    /// starts the level and leaves the run to the user. `seed` seeds its hand (`--seed`). With
    /// `kEndless`, a `dailyDate` ("YYYY-MM-DD") plays that day's daily climb.
    Autopilot(int level, float maxSeconds, bool drive = true, std::uint32_t seed = 5489u,
              std::string dailyDate = {});

    /// True once the autopilot has asked to quit.
    bool IsDone() const { return m_phase == Phase::Done; }
    /// Why it stopped: "Completed", "Gameover", "time limit", or a fault.
    const std::string& Outcome() const { return m_outcome; }

    void OnFrameEnd(eng::World& world) override;

private:
    enum class Phase { Booting, Loading, WaitingForPlay, Playing, Ending, Done };

    void ChooseLevel(eng::World& world);
    void TapPlay(eng::World& world, eng::Input& input);
    void SteerRun(eng::World& world, eng::Input& input);
    /// The steering that reaches the controls this frame: the decision of `m_reactionFrames`
    /// frames ago, with this bounce's aim error.
    Steer HandSteer(bool seen);
    /// Draws the next bounce's reaction delay and aim error when the character starts to rise.
    void NextBounce();
    void Hold(eng::Input& input, eng::World& world, const char* control, int finger, bool held, bool& isHeld);
    void Finish(eng::World& world, const std::string& outcome);
    /// Who the log lines speak for: the autopilot, or the bare level start.
    std::string Speaker() const;

    int m_level;
    float m_maxSeconds;
    bool m_drive;
    std::string m_dailyDate;
    Phase m_phase = Phase::Booting;
    int m_bootFrames = 0;
    bool m_playTapped = false;
    bool m_leftHeld = false;
    bool m_rightHeld = false;
    float m_endTime = 0.0f;
    std::string m_outcome;
    /// The run as last seen; its lists keep their room from frame to frame.
    AutopilotView m_view;
    eng::Random m_hand;
    int m_reactionFrames = kMinReactionFrames;
    float m_aimError = 0.0f;
    bool m_wasRising = false;
    /// The decisions of the last frames, newest at `m_nextDecision - 1`.
    std::array<Steer, kMaxReactionFrames + 1> m_decisions{};
    std::size_t m_nextDecision = 0;
};

} // namespace Torvik::Aeloria
