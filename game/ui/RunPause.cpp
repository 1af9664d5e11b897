#include "game/ui/RunPause.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/trace/Trace.h"
#include "framework/dialogs/DialogDB.h"
#include "game/run/GameManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ScreenFader.h"

namespace Torvik::Aeloria {

bool RunPause::IsRunLive() {
    const GameManager* run = GameManager::Ins();
    return run && (run->state == GameState::Playing || run->state == GameState::Starting) && !IsRunLeft();
}

bool RunPause::IsRunLeft() {
    // Home, Replay, Next and a picked level all leave through the fader: once it is under way the
    // run is over, and a pause opened under it would stop the game time the fade runs on.
    const ScreenFader* fader = ScreenFader::Ins();
    return fader && fader->IsLoading();
}

void RunPause::Pause(const std::string& reason) {
    Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins();
    if (!dialogs || dialogs->IsShowing() || !IsRunLive()) {
        return;
    }
    StopCountdown();
    m_pendingReason = reason;
    dialogs->Show(Veilbox::DialogType::Pause, Veilbox::ShowType::REPLACE_CURRENT);
}

std::string RunPause::TakePauseReason() {
    std::string reason = m_pendingReason.empty() ? "button" : m_pendingReason;
    m_pendingReason.clear();
    return reason;
}

void RunPause::ResumeAfterDialog(eng::World& world, bool leavingRun) {
    RunPause* pause = Ins();
    if (!pause || leavingRun || !IsRunLive()) {
        world.SetTimeScale(1.0f);
        return;
    }
    if (GameManager::Ins()->state == GameState::Playing) {
        pause->BeginCountdown();
        return;
    }
    // On the play button nothing moves yet: a count-down would only lead back to the button.
    world.SetTimeScale(1.0f);
    eng::Trace::Emit("resume", {{"countdown", false}});
}

void RunPause::BeginCountdown() {
    GetWorld().SetTimeScale(0.0f);
    m_counting = true;
    ShowNumber(kCountdownFrom);
}

void RunPause::Update() {
    Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins();
    if (m_counting && dialogs && dialogs->IsShowing()) {
        // A dialog opened over the count (the HUD's pause button): it holds the time now.
        StopCountdown();
    }
    const eng::Input* input = GetWorld().FindService<eng::Input>();
    if (input && input->GetKeyDown(eng::Key::Back) && dialogs && !dialogs->BackKeyClosedThisFrame() &&
        !dialogs->IsShowing()) {
        // Claimed first, so that the pause dialog shown now does not take the same press.
        dialogs->ClaimBackKey();
        Pause("back");
    }
    if (eng::Screen::IsLandscape()) {
        // The game is played upright only: a phone turned sideways stops the run until the
        // player is back and resumes it.
        Pause("landscape");
    }
    if (m_counting) {
        TickCountdown();
    }
}

void RunPause::OnApplicationPause(bool paused) {
    if (paused) {
        Pause("background");
    }
}

void RunPause::OnDestroy() {
    if (m_counting) {
        // A count cut short with its scene must not leave the next scene's time stopped.
        GetWorld().SetTimeScale(1.0f);
    }
    StopCountdown();
}

void RunPause::TickCountdown() {
    m_numberSeconds += GetTime().unscaledDeltaTime;
    if (m_numberSeconds < kCountdownStepSeconds) {
        return;
    }
    if (m_shownNumber > 1) {
        ShowNumber(m_shownNumber - 1);
        return;
    }
    StopCountdown();
    GetWorld().SetTimeScale(1.0f);
    eng::Trace::Emit("resume");
}

void RunPause::ShowNumber(int number) {
    m_shownNumber = number;
    m_numberSeconds = 0.0f;
    if (GUIManager* gui = GUIManager::Ins()) {
        gui->ShowCountdown(number);
    }
    eng::Trace::Emit("countdown", {{"count", number}});
}

void RunPause::StopCountdown() {
    if (!m_counting) {
        return;
    }
    m_counting = false;
    m_shownNumber = 0;
    if (GUIManager* gui = GUIManager::Ins()) {
        gui->HideCountdown();
    }
}

} // namespace Torvik::Aeloria
