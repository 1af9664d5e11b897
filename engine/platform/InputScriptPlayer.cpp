#include "engine/platform/InputScriptPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cassert>
#include <sstream>
#include <vector>

namespace eng {

namespace {

using Action = InputScriptStep::Action;

/// Absorbs the rounding of summed frame lengths (60 frames of 1/60 s make one second).
constexpr double kTimeEpsilon = 1e-6;

bool TakesPart(const GameObject& object) {
    return object.ActiveInHierarchy() && !object.IsDestroying();
}

/// Every UI object of that name taking part in the frame, oldest first.
std::vector<GameObject*> FindUIObjects(const World& world, const std::string& name) {
    std::vector<GameObject*> found;
    for (const auto& object : world.Objects()) {
        if (object->Name() == name && TakesPart(*object) && object->GetComponent<RectTransform>()) {
            found.push_back(object.get());
        }
    }
    return found;
}

bool AnyObjectNamed(const World& world, const std::string& name) {
    for (const auto& object : world.Objects()) {
        if (object->Name() == name && TakesPart(*object)) {
            return true;
        }
    }
    return false;
}

bool IsSelfOrInside(const GameObject& object, const GameObject& target) {
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        if (&at->Owner() == &target) {
            return true;
        }
    }
    return false;
}

/// The pointer position of `target`'s centre.
Vec2 CentreOf(const GameObject& target) {
    const Rect rect = target.GetComponent<RectTransform>()->ScreenRect();
    return Screen::ToPointer({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
}

/// Empty when a touch at `pointer` reaches `target`; else what is in the way.
std::string Obstacle(World& world, const GameObject& target, Vec2 pointer) {
    const UISystem* ui = world.FindService<UISystem>();
    if (!ui) {
        return {};
    }
    const UIGraphic* hit = ui->Raycast(world, Screen::FromPointer(pointer));
    if (!hit) {
        return "nothing there takes touches";
    }
    if (IsSelfOrInside(hit->Owner(), target)) {
        return {};
    }
    return "it is covered by '" + hit->Owner().Name() + "'";
}

/// The centre of the newest of `targets` that a touch reaches, and "". While none is reached,
/// what covers the newest. Of several that share a name (a dialog over another, the pages of a
/// list) the one a person would touch is the one in sight.
std::string ReachableCentre(World& world, const std::vector<GameObject*>& targets, Vec2& centre) {
    std::string newestObstacle;
    for (auto target = targets.rbegin(); target != targets.rend(); ++target) {
        const Vec2 candidate = CentreOf(**target);
        std::string obstacle = Obstacle(world, **target, candidate);
        if (obstacle.empty()) {
            centre = candidate;
            return {};
        }
        if (newestObstacle.empty()) {
            newestObstacle = std::move(obstacle);
        }
    }
    return newestObstacle;
}

} // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script, bool quitAtEnd)
    : m_script(std::move(script)), m_quitAtEnd(quitAtEnd) {}

void InputScriptPlayer::OnFrameBegin(World& world) {
    if (IsFinished()) {
        // One frame after the last step, so that its input has reached the game.
        if (m_quitAtEnd) {
            world.RequestQuit();
        }
        return;
    }
    Input* input = world.FindService<Input>();
    if (!input) {
        assert(false && "InputScriptPlayer needs the Input service");
        m_next = m_script.Steps().size();
        return;
    }
    if (!m_started) {
        m_started = true;
        if (Renderer* renderer = world.FindService<Renderer>(); renderer && m_script.TakesScreenshots()) {
            renderer->SetKeepLastFrame(true);
        }
    }
    PlaySteps(world, *input);
}

void InputScriptPlayer::PlaySteps(World& world, Input& input) {
    while (!IsFinished()) {
        const InputScriptStep& step = m_script.Steps()[m_next];
        if (m_phase == Phase::Begin) {
            m_stepStart = FrameStart(world);
        }
        const bool secondFrame = m_phase == Phase::SecondFrame;
        if (!RunStep(world, input, step)) {
            if (m_phase == Phase::Begin) {
                m_phase = Phase::Waiting;
            }
            return;
        }
        m_phase = Phase::Begin;
        ++m_next;
        if (secondFrame) {
            // The release reaches the game next frame; the next step looks at what it did then.
            return;
        }
    }
}

bool InputScriptPlayer::RunStep(World& world, Input& input, const InputScriptStep& step) {
    switch (step.action) {
    case Action::Wait:
        return TimedOut(world, step);
    case Action::Key:
        if (step.pressAndRelease) {
            return FinishesPressAndRelease(input, step);
        }
        input.InjectKey(step.key, step.down);
        return true;
    case Action::Pointer:
        input.InjectPointer({step.pointerKind, step.pointerId, step.position});
        return true;
    case Action::Tap:
    case Action::Press:
        return RunTouch(world, input, step);
    case Action::Release:
        return RunRelease(world, input, step);
    case Action::Tilt:
        input.InjectAcceleration(step.tilt);
        return true;
    case Action::WaitFor:
        return RunWaitFor(world, step);
    case Action::Screenshot:
        return RunScreenshot(world, step);
    case Action::App:
        if (m_lifecycle) {
            m_lifecycle(step.background);
        } else {
            world.SetApplicationPaused(step.background);
        }
        return true;
    case Action::Quit:
        world.RequestQuit();
        m_next = m_script.Steps().size();
        return false;
    }
    return true;
}

bool InputScriptPlayer::FinishesPressAndRelease(Input& input, const InputScriptStep& step) {
    // Down in one frame and up in the next, so the game sees the key held for a frame.
    if (m_phase == Phase::Begin) {
        input.InjectKey(step.key, true);
        m_phase = Phase::SecondFrame;
        return false;
    }
    input.InjectKey(step.key, false);
    return true;
}

bool InputScriptPlayer::RunTouch(World& world, Input& input, const InputScriptStep& step) {
    const bool tap = step.action == Action::Tap;
    if (m_phase == Phase::SecondFrame) {
        // The up goes where the down went, even if the object has moved since.
        input.InjectPointer({PointerEvent::Kind::Up, 0, m_touchPosition});
        return true;
    }
    const std::vector<GameObject*> targets = FindUIObjects(world, step.name);
    if (targets.empty()) {
        Fail(world, step, "no active UI object named '" + step.name + "' to " + (tap ? "tap" : "press"));
        return false;
    }
    if (!tap && m_held.contains(step.name)) {
        Fail(world, step, "'" + step.name + "' is pressed already");
        return false;
    }
    Vec2 centre;
    const std::string obstacle = ReachableCentre(world, targets, centre);
    if (!obstacle.empty()) {
        // A fade or a dialog's entrance may still be in front: give it the step's timeout.
        if (TimedOut(world, step)) {
            Fail(world, step,
                 "cannot " + std::string(tap ? "tap" : "press") + " '" + step.name + "': " + obstacle);
        }
        m_phase = Phase::Waiting;
        return false;
    }
    if (!tap) {
        const int finger = FreeFinger();
        m_held[step.name] = {finger, centre};
        input.InjectPointer({PointerEvent::Kind::Down, finger, centre});
        return true;
    }
    input.InjectPointer({PointerEvent::Kind::Down, 0, centre});
    m_touchPosition = centre;
    m_phase = Phase::SecondFrame;
    return false;
}

bool InputScriptPlayer::RunRelease(World& world, Input& input, const InputScriptStep& step) {
    const auto held = m_held.find(step.name);
    if (held == m_held.end()) {
        Fail(world, step, "'" + step.name + "' is not pressed, so it cannot be released");
        return false;
    }
    input.InjectPointer({PointerEvent::Kind::Up, held->second.pointerId, held->second.position});
    m_held.erase(held);
    return true;
}

bool InputScriptPlayer::RunWaitFor(World& world, const InputScriptStep& step) {
    if (AnyObjectNamed(world, step.name) != step.gone) {
        return true;
    }
    if (TimedOut(world, step)) {
        std::ostringstream reason;
        reason << "'" << step.name << "' " << (step.gone ? "still shows" : "did not show") << " after "
               << step.seconds << " s";
        Fail(world, step, reason.str());
    }
    m_phase = Phase::Waiting;
    return false;
}

bool InputScriptPlayer::RunScreenshot(World& world, const InputScriptStep& step) {
    Renderer* renderer = world.FindService<Renderer>();
    if (m_phase == Phase::Begin && world.GetTime().frameCount == 0) {
        // Nothing is drawn before the first frame; keep this frame and write it at the next.
        m_phase = Phase::SecondFrame;
        return false;
    }
    if (!renderer || !renderer->SaveLastFrame(step.name)) {
        Fail(world, step, "the screenshot " + step.name + " could not be written");
        return false;
    }
    return true;
}

double InputScriptPlayer::FrameStart(const World& world) {
    return world.GetTime().unscaledTime - world.GetTime().unscaledDeltaTime;
}

double InputScriptPlayer::StepSeconds(const World& world) const {
    return FrameStart(world) - m_stepStart;
}

bool InputScriptPlayer::TimedOut(const World& world, const InputScriptStep& step) const {
    return StepSeconds(world) + kTimeEpsilon >= step.seconds;
}

void InputScriptPlayer::Fail(World& world, const InputScriptStep& step, const std::string& reason) {
    m_failure = m_script.Source() + ":" + std::to_string(step.line) + ": " + reason;
    Log::Error("input script stopped: " + m_failure);
    m_next = m_script.Steps().size();
    world.RequestQuit();
}

int InputScriptPlayer::FreeFinger() const {
    for (int finger = 1; finger < Input::kMaxPointers; ++finger) {
        const bool taken = std::ranges::any_of(
            m_held, [finger](const auto& entry) { return entry.second.pointerId == finger; });
        if (!taken) {
            return finger;
        }
    }
    return Input::kMaxPointers - 1;
}

} // namespace eng
