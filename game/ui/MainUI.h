#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/Singleton.h"

namespace eng {
class GameObject;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

class QuestManager;

/// The menu screen: the best score, the coin count, the quest button that pulses while a quest
/// waits to be claimed, and the buttons that open the level selection, the shop and the quests.
/// One per menu scene.
class MainUI : public Singleton<MainUI> {
public:
    eng::Ref<eng::UIText> coinCountingTxt; ///< the coin total
    eng::Ref<eng::UIText> bestScoreTxt;    ///< the best score over all levels
    eng::Ref<eng::GameObject> questBtn;    ///< the quest button, whose scale pulses

    /// Shows `score` with at least eight digits ("00000420").
    void UpdateBestScore(int score);
    /// Shows `GameData.coin` with at least three digits ("005").
    void UpdateCoin();
    /// Starts the quest button's pulse when a completed quest waits to be claimed.
    void ShowQuestBlinkBtn();
    /// Stops the pulse and puts the button back to its own scale.
    void StopBlinkQuestBtn();
    /// Whether the quest button is pulsing.
    bool IsQuestBtnBlinking() const { return m_questBtnBlink.IsValid(); }

    /// The menu buttons; each opens nothing while another dialog is in front.
    void OpenLevelDialog();
    void OpenPlayerShop();
    void OpenQuestDialog();
    /// Starts the endless climb, as choosing a level starts that level; nothing while a dialog is
    /// in front.
    void PlayEndless();
    /// Does nothing: a layout's gift button opens the gift through its own controller.
    void OpenGiftDialog() {}

protected:
    void Awake() override { MakeSingleton(false); }
    /// Starts the pulse, listens to quest progress and places the current level's backdrop.
    void Start() override;
    void OnDestroy() override;

private:
    void PlaceLevelBackdrop();

    eng::RoutineId m_questBtnBlink{};
    eng::Ref<QuestManager> m_quests;
    eng::Event<>::Token m_progressToken = 0;
};

} // namespace Torvik::Aeloria
