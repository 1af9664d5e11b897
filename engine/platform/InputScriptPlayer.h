#pragma once

#include "engine/core/WorldService.h"
#include "engine/platform/InputScript.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace eng {

class GameObject;

/// Plays an `InputScript` into the world's `Input` service, as if a person were at the device.
/// Each frame (`OnFrameBegin`, so add it after `Input` and `UISystem`) it runs the script's steps
/// until one needs frames to pass: a wait, a tap's second frame, an object still to appear. What
/// it injects reaches the game in the next frame, like real input that arrives between frames.
///
/// Taps and presses find their object by name among the UI objects taking part in the frame and
/// touch the centre of its rectangle; of several that share the name (a dialog open over another,
/// the pages of a list), the newest that a touch at its centre reaches. An object that is missing, or that
/// something else still covers when the step's timeout passes, stops the script: the reason is logged with
/// the script's name and line, `Failed` turns true and the application is asked to quit.
class InputScriptPlayer : public WorldService {
public:
    /// Exit code of a run whose script stopped on a fault.
    static constexpr int kFailedExitCode = 3;

    /// `quitAtEnd`: ask the application to quit in the frame after the last step has run
    /// (headless runs, where nobody takes over from the script).
    InputScriptPlayer(InputScript script, bool quitAtEnd);

    /// What an `app` step calls, with true for the background: the application's own path
    /// (`Application::EnterBackground` and `EnterForeground`). Without one, the step only raises
    /// the world's application-paused hook.
    void SetLifecycleHandler(std::function<void(bool background)> handler) {
        m_lifecycle = std::move(handler);
    }

    void OnFrameBegin(World& world) override;

    /// True once every step has run, or the script stopped on a fault.
    bool IsFinished() const { return m_next >= m_script.Steps().size(); }
    bool Failed() const { return !m_failure.empty(); }
    /// The fault's message ("flow.jsonl:4: no active object named 'PlayButton' to tap"), or "".
    const std::string& Failure() const { return m_failure; }

private:
    /// Where the current step stands: just begun, waiting (for time or an object), or in the
    /// second frame of a tap or key press, when the release goes out.
    enum class Phase { Begin, Waiting, SecondFrame };

    /// Runs steps until one needs more frames.
    void PlaySteps(World& world, Input& input);
    /// Runs the current step for this frame; false when it needs more frames.
    bool RunStep(World& world, Input& input, const InputScriptStep& step);
    bool RunTouch(World& world, Input& input, const InputScriptStep& step);
    bool RunRelease(World& world, Input& input, const InputScriptStep& step);
    bool RunWaitFor(World& world, const InputScriptStep& step);
    bool RunScreenshot(World& world, const InputScriptStep& step);
    bool FinishesPressAndRelease(Input& input, const InputScriptStep& step);

    /// Real seconds from the world's start to the start of this frame.
    static double FrameStart(const World& world);
    /// Real seconds since the current step began.
    double StepSeconds(const World& world) const;
    bool TimedOut(const World& world, const InputScriptStep& step) const;
    void Fail(World& world, const InputScriptStep& step, const std::string& reason);
    int FreeFinger() const;

    InputScript m_script;
    bool m_quitAtEnd = false;
    bool m_started = false;
    std::size_t m_next = 0;
    Phase m_phase = Phase::Begin;
    double m_stepStart = 0.0;
    Vec2 m_touchPosition;
    struct HeldFinger {
        int pointerId = 0;
        Vec2 position; ///< logical px, y down
    };
    /// Fingers held by `Press` steps, by object name.
    std::map<std::string, HeldFinger> m_held;
    std::string m_failure;
    std::function<void(bool)> m_lifecycle;
};

} // namespace eng
