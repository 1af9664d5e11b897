#pragma once

#include "app/autopilot/AutopilotBrain.h"
#include "engine/core/Math.h"
#include "engine/core/WorldService.h"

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

    /// `level` is zero-based, or `kEndless`; `maxSeconds` 0 or less has no limit. Without `drive` it only
    /// starts the level and leaves the run to the user. With `kEndless`, a `dailyDate` ("YYYY-MM-DD")
    /// plays that day's daily climb.
    Autopilot(int level, float maxSeconds, bool drive = true, std::string dailyDate = {})
        : m_level(level), m_maxSeconds(maxSeconds), m_drive(drive), m_dailyDate(std::move(dailyDate)) {}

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
};

} // namespace Torvik::Aeloria
