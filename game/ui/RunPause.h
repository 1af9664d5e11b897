#pragma once

#include "framework/Singleton.h"

#include <string>

namespace Torvik::Aeloria {

/// Keeps a run from going on while nobody looks, one per gameplay scene. While the run is live
/// (`Playing`, or `Starting` on its play button) and no dialog is open, going to the background,
/// losing the focus, pressing the back key or turning the phone sideways opens the pause dialog
/// at once, which stops game time. Nothing resumes by itself: every way back into a run in play (the pause
/// dialog's resume or save, its back key, closing the level selection over the run) goes through
/// `BeginCountdown`, which shows 3, 2, 1 on the HUD with game time still stopped and only then lets time
/// run; back to the play button, where nothing moves, time runs again at once.
/// In the menu and over other dialogs an interruption only pauses the sound (the application
/// does that for every interruption).
class RunPause : public Singleton<RunPause> {
public:
    /// Real seconds each number of the count-down shows.
    static constexpr float kCountdownStepSeconds = 0.8f;
    /// The first number shown.
    static constexpr int kCountdownFrom = 3;

    /// Whether the run is live: `Playing`, or `Starting` (waiting on the play button), and not
    /// left yet.
    static bool IsRunLive();
    /// Whether the player has left the run: a scene change is under way (the fader is going), so
    /// nothing may pause it any more.
    static bool IsRunLeft();
    /// Opens the pause dialog over a live run with no dialog open; `reason` goes into the trace
    /// ("back", "background"). A count-down under way is dropped: time stays stopped.
    void Pause(const std::string& reason);
    /// The way back into the run: keeps game time stopped and counts 3, 2, 1 in real seconds,
    /// then sets the time scale to 1. Starting again restarts the count.
    void BeginCountdown();
    /// What closing a dialog over the run leads to: the count-down back into a run in play, or
    /// plain time again on the play button, when there is no live run or when the player is
    /// leaving it (`leavingRun`).
    static void ResumeAfterDialog(eng::World& world, bool leavingRun);
    bool IsCountingDown() const { return m_counting; }
    /// The number on screen while counting down, else 0.
    int CountdownNumber() const { return m_counting ? m_shownNumber : 0; }

    /// The reason of the pause under way, once: the pause dialog records it when it shows;
    /// "button" when the HUD's pause button opened it.
    std::string TakePauseReason();

protected:
    void Awake() override { MakeSingleton(false); }
    /// The back key over a live run without a dialog; the count-down's steps.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void TickCountdown();
    void ShowNumber(int number);
    void StopCountdown();

    bool m_counting = false;
    int m_shownNumber = 0;
    float m_numberSeconds = 0.0f;
    std::string m_pendingReason;
};

} // namespace Torvik::Aeloria
