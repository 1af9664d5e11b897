/*
 * Plays a run from the menu to its end as a state machine that advances at frame end. OnFrameEnd
 * dispatches on `m_phase`: ChooseLevel stores the choice and loads the gameplay scene, TapPlay
 * presses the play button, SteerRun turns what RunObserver sees into finger presses, and Finish
 * notes the outcome and requests the quit. HandSteer stands between judgement and fingers and
 * delays the decisions through a ring buffer. The held flags remember which fingers are down, so
 * steering events go out only on changes.
 */
#include "game/autopilot/Autopilot.h"

#include "engine/core/Log.h"
#include "engine/core/RandomStreams.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "framework/RandomStream.h"
#include "game/SceneNames.h"
#include "game/autopilot/RunObserver.h"
#include "game/data/GameData.h"
#include "game/replay/ReplayRecorder.h"
#include "game/run/GameManager.h"
#include "game/run/LevelManager.h"
#include "game/ui/GUIManager.h"

#include <algorithm>
#include <utility>

namespace Torvik::Aeloria {
namespace {

// Frames the menu runs before the level is chosen: its boot runs when it first runs.
constexpr int kMenuFrames = 3;

/// The centre of a UI object's rectangle as a pointer position (y down), if it is on screen.
std::optional<eng::Vec2> PointerAt(const eng::GameObject* object) {
    // A null object, one without a RectTransform and an inactive one all give no position; TapPlay
    // and Hold then leave their state alone and try again on a later frame.
    const eng::RectTransform* rect = object ? object->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect || !object->ActiveInHierarchy()) {
        return std::nullopt;
    }
    const eng::Rect area = rect->ScreenRect();
    return eng::Screen::ToPointer({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
}

} // namespace

Autopilot::Autopilot(int level, float maxSeconds, bool drive, std::uint32_t seed, std::string dailyDate)
    : m_level(level), m_maxSeconds(maxSeconds), m_drive(drive), m_dailyDate(std::move(dailyDate)),
      m_hand(eng::RandomStreams::Derive(seed, static_cast<std::uint32_t>(RandomStream::Autopilot))) {}

void Autopilot::OnFrameEnd(eng::World& world) {
    eng::Input* input = world.FindService<eng::Input>();
    if (m_phase == Phase::Done || !input) {
        return;
    }
    // Checked ahead of the phases, so a boot or load that never completes is ended by the limit
    // too.
    if (m_maxSeconds > 0.0f && world.GetTime().time >= m_maxSeconds) {
        Finish(world, "time limit");
        return;
    }
    switch (m_phase) {
    case Phase::Booting:
        // The && keeps the count from moving until the menu is the active scene; the third such
        // frame end chooses the level.
        if (world.ActiveSceneName() == SceneName(GameScene::Menu) && ++m_bootFrames >= kMenuFrames) {
            ChooseLevel(world);
        }
        break;
    case Phase::Loading:
        // The scene name alone is not enough: TapPlay finds the play button through GUIManager.
        if (world.ActiveSceneName() == SceneName(GameScene::Gameplay) && GUIManager::Ins()) {
            m_phase = Phase::WaitingForPlay;
        }
        break;
    case Phase::WaitingForPlay:
        TapPlay(world, *input);
        break;
    case Phase::Playing:
        SteerRun(world, *input);
        break;
    case Phase::Ending:
        // A run that ended at 40.0 s finishes on the first frame at or past 41.5 s.
        if (world.GetTime().time - m_endTime >= kLingerSeconds) {
            Finish(world, m_outcome);
        }
        break;
    case Phase::Done:
        break;
    }
}

void Autopilot::ChooseLevel(eng::World& world) {
    GameData* data = GameData::Ins();
    LevelManager* levels = LevelManager::Ins();
    const bool endless = m_level == kEndless;
    if (endless && levels && !levels->endless.dataSO) {
        eng::Log::Error(Speaker() + ": the content has no endless climb to play");
        Finish(world, "no endless climb");
        return;
    }
    // Levels are zero-based here and one-based in the log: with 10 levels, 0 to 9 pass, and 10 is
    // reported as level 11.
    if (!data || !levels ||
        (!endless && (m_level < 0 || m_level >= static_cast<int>(levels->levels.size())))) {
        eng::Log::Error(Speaker() + ": there is no level " + std::to_string(m_level + 1) + " to play");
        Finish(world, "no such level");
        return;
    }
    if (!data->isControlConfirmed) {
        // What the control choice confirms, chosen here so the run starts on the play button.
        data->controlType = MobileControlType::Touch;
        data->steerStyle = SteerStyle::Classic;
        data->isControlConfirmed = true;
        // Tools play hundreds of runs in one process, each on fresh progress: once says it all.
        static bool told = false;
        if (!std::exchange(told, true)) {
            eng::Log::Info(Speaker() + ": control confirmed as Touch through the save data");
        }
    }
    // The gameplay scene is loaded after these are set and saved. A plain level clears the daily
    // date, so an earlier daily choice does not carry over; an endless climb leaves `curLevelId`
    // as it was.
    levels->endlessChosen = endless;
    levels->dailyDate = endless ? m_dailyDate : std::string();
    if (!endless) {
        data->curLevelId = m_level;
    }
    data->SaveData();
    world.LoadScene(SceneName(GameScene::Gameplay));
    // Without driving, Done is entered directly and not through Finish, so no quit is requested
    // and later frames return at once.
    m_phase = m_drive ? Phase::Loading : Phase::Done;
}

std::string Autopilot::Speaker() const {
    // Without --autopilot the user plays; the messages then belong to the level start alone.
    if (m_drive) {
        return "autopilot";
    }
    return m_level != kEndless ? "--level" : (m_dailyDate.empty() ? "--endless" : "--daily");
}

void Autopilot::TapPlay(eng::World& world, eng::Input& input) {
    const GUIManager* gui = GUIManager::Ins();
    const GameManager* run = GameManager::Ins();
    // Any state past Starting means the tap landed: a level whose goal is 0 completes in the
    // very frame the run starts, and the autopilot never sees it playing.
    if (run && run->state != GameState::Starting) {
        m_phase = Phase::Playing;
        return;
    }
    // After the tap this only waits for the run to leave Starting; a second tap is never sent.
    if (m_playTapped || !gui) {
        return;
    }
    if (const std::optional<eng::Vec2> at = PointerAt(gui->playBtn.Get())) {
        // Down and up go out together at one spot, under a finger id that steering does not use.
        input.InjectPointer({eng::PointerEvent::Kind::Down, kTapFinger, *at});
        input.InjectPointer({eng::PointerEvent::Kind::Up, kTapFinger, *at});
        m_playTapped = true;
        ReplayRecorder::Note("autopilot_tap", {{"object", "PlayButton"}});
    }
    (void)world;
}

void Autopilot::SteerRun(eng::World& world, eng::Input& input) {
    const GameManager* run = GameManager::Ins();
    if (!run) {
        Finish(world, "the run is gone");
        return;
    }
    if (run->state == GameState::Gameover || run->state == GameState::Completed) {
        // Ending no longer calls Hold, so the fingers must be lifted here.
        Hold(input, world, "LeftControl", kLeftFinger, false, m_leftHeld);
        Hold(input, world, "RightControl", kRightFinger, false, m_rightHeld);
        m_outcome = std::string(ToString(run->state));
        m_endTime = world.GetTime().time;
        m_phase = Phase::Ending;
        return;
    }
    // An unseen character still goes through HandSteer, which queues None and keeps the delay
    // counted in frames.
    const bool seen = RunObserver::Look(world, *run, m_view);
    const Aeloria::Steer steer = HandSteer(seen);
    // At most one of these is wanted at a time, and None lifts both fingers.
    Hold(input, world, "LeftControl", kLeftFinger, steer == Aeloria::Steer::Left, m_leftHeld);
    Hold(input, world, "RightControl", kRightFinger, steer == Aeloria::Steer::Right, m_rightHeld);
}

// Records this frame's decision and returns an older one. With `m_nextDecision` at 20 and a delay
// of 5, the new decision goes to slot 20 % 9 = 2 and the one returned is number 15, from slot 6.
Steer Autopilot::HandSteer(bool seen) {
    if (seen) {
        // A bounce begins on the first seen frame with upward velocity after one without. The new
        // hand is drawn before Decide runs, so this frame's decision already carries the new aim
        // error. Unseen frames leave `m_wasRising` alone.
        const bool rising = m_view.velocity.y > 0.0f;
        if (rising && !m_wasRising) {
            NextBounce();
        }
        m_wasRising = rising;
    }
    m_decisions[m_nextDecision % m_decisions.size()] =
        seen ? AutopilotBrain::Decide(m_view, m_aimError) : Aeloria::Steer::None;
    ++m_nextDecision;
    // Early on there are fewer decisions than the delay asks for; the cap then picks the oldest
    // one, number 0, instead of wrapping below zero.
    const std::size_t late =
        std::min<std::size_t>(static_cast<std::size_t>(m_reactionFrames), m_nextDecision - 1);
    return m_decisions[(m_nextDecision - 1 - late) % m_decisions.size()];
}

// The delay must not exceed `kMaxReactionFrames`: the ring has 9 slots, so a delay of 9 would wrap
// round to the newest decision. Both values come from one stream, so swapping the two draws
// changes the hand a seed gives.
void Autopilot::NextBounce() {
    m_reactionFrames = m_hand.Range(kMinReactionFrames, kMaxReactionFrames + 1);
    m_aimError = m_hand.Range(-kMaxAimError, kMaxAimError);
}

void Autopilot::Hold(eng::Input& input, eng::World& world, const char* control, int finger, bool held,
                     bool& isHeld) {
    // Events mark changes only; a control already in the wanted state gets none.
    if (held == isHeld) {
        return;
    }
    const std::optional<eng::Vec2> at = PointerAt(world.FindObject(control));
    if (!at) {
        return;
    }
    input.InjectPointer({held ? eng::PointerEvent::Kind::Down : eng::PointerEvent::Kind::Up, finger, *at});
    // Updated only once the event has been injected, so a press or release that found no control
    // is tried again next frame.
    isHeld = held;
}

void Autopilot::Finish(eng::World& world, const std::string& outcome) {
    // From the Ending phase `outcome` refers to `m_outcome` itself; the self-assignment leaves the
    // text intact.
    m_outcome = outcome;
    m_phase = Phase::Done;
    const GameManager* run = GameManager::Ins();
    // Finish can come before a run exists, as when the level choice fails; the score is then noted
    // as 0.
    ReplayRecorder::Note("autopilot_end", {{"outcome", outcome}, {"score", run ? run->Score() : 0}});
    world.RequestQuit();
}

} // namespace Torvik::Aeloria
