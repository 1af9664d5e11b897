/*
 * Pays a recurring coin gift and shows whether it is due. IsAvaiable decides: UpdateAction turns
 * its answer into a blinking icon or a running countdown, and OpenGift asks it again before
 * paying. The countdown label is only a display, so its reaching zero does not by itself make the
 * gift payable. The wait note runs on its own timer in Update.
 */
#include "game/ui/GiftController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Tr.h"
#include "engine/ui/UIText.h"
#include "framework/CExtension.h"
#include "framework/TimerText.h"
#include "framework/TweenUltis.h"
#include "framework/config/ConfigController.h"
#include "framework/dialogs/DialogDB.h"
#include "game/data/GameData.h"
#include "game/ui/MainUI.h"

#include <algorithm>

namespace Torvik::Aeloria {

void GiftController::Start() {
    RepeatingAction::Start();
    if (const ConfigController* config = ConfigController::Ins()) {
        // Read once in Start, so each opening until the next Start pays the same amount. Without a
        // ConfigController it stays 0.
        m_coinBonus = config->config.GiftCoin();
    }
    if (TimerText* timer = timerText.Get()) {
        m_completeToken = timer->OnCountDownComplete.AddListener([this] { OnCountDownComplete(); });
    }
}

void GiftController::OnDestroy() {
    // The listener captures this controller, so it has to be removed before the controller goes
    // away.
    if (TimerText* timer = timerText.Get()) {
        timer->OnCountDownComplete.RemoveListener(m_completeToken);
    }
}

void GiftController::UpdateAction() {
    if (IsAvaiable()) {
        ShowDue();
    } else {
        ShowWaiting();
    }
}

void GiftController::ShowDue() {
    if (TimerText* timer = timerText.Get()) {
        timer->Owner().SetActive(false);
    }
    // A valid id means the blink is already running. Starting another would have two loops scaling
    // one icon and lose the first id, which ShowWaiting needs to stop it.
    if (m_scaleBlink.IsValid()) {
        return;
    }
    if (eng::GameObject* icon = giftIcon.Get()) {
        m_scaleBlink =
            StartRoutine(TweenUltis::ScaleBlinkLoop(icon->GetTransform(), 0.8f, 1.0f, 0.35f, 0.1f, false));
    }
}

void GiftController::ShowWaiting() {
    if (TimerText* timer = timerText.Get()) {
        timer->Owner().SetActive(true);
        // A label switched off mid-count keeps its old run; start afresh from the new value.
        timer->Stop();
        timer->SetTime(static_cast<float>(SecondsLeft()));
        timer->Run();
    }
    if (m_scaleBlink.IsValid()) {
        StopRoutine(m_scaleBlink);
        // Clearing the id is what lets the next ShowDue start a blink again.
        m_scaleBlink = {};
    }
}

void GiftController::OnCountDownComplete() {
    if (TimerText* timer = timerText.Get()) {
        timer->Owner().SetActive(false);
    }
    // The label counts game time; if the clock was set back meanwhile the gift is not due yet,
    // and the countdown shows the wait again rather than a gift that cannot be opened.
    if (!IsAvaiable()) {
        UpdateAction();
    }
}

void GiftController::OpenGift() {
    GameData* data = GameData::Ins();
    if (!data) {
        return;
    }
    if (!IsAvaiable()) {
        UpdateAction();
        ShowWaitNote();
        return;
    }
    data->coin = eng::SaturatingAdd(data->coin, m_coinBonus);
    data->SaveData();
    ShowReward();
    if (MainUI* menu = MainUI::Ins()) {
        menu->UpdateCoin();
    }
    // The new time has to be set before UpdateAction, which asks IsAvaiable again; the other way
    // round the gift would still count as due and the icon would go on blinking.
    data->SetActionTime(actionName);
    UpdateAction();
}

void GiftController::Update() {
    if (m_waitNoteLeft <= 0.0f) {
        return;
    }
    // Real time: the note is read on the menu, whatever the game's time scale.
    m_waitNoteLeft -= GetTime().unscaledDeltaTime;
    // The note also ends once the gift falls due: with 2 seconds of waiting left it goes after
    // about 2 seconds, not 3.
    if (m_waitNoteLeft > 0.0f && !IsAvaiable()) {
        RefreshWaitNote();
        return;
    }
    m_waitNoteLeft = 0.0f;
    if (eng::GameObject* note = waitNote.Get()) {
        note->SetActive(false);
    }
}

void GiftController::ShowWaitNote() {
    eng::GameObject* note = waitNote.Get();
    if (!note) {
        return;
    }
    // Another early tap sets the full time again, so the note is extended.
    m_waitNoteLeft = kWaitNoteSeconds;
    note->SetActive(true);
    RefreshWaitNote();
}

void GiftController::RefreshWaitNote() {
    if (eng::UIText* text = waitNoteText.Get()) {
        text->text = WaitText(SecondsLeft());
    }
}

std::string GiftController::WaitText(int secondsLeft) {
    // A negative wait counts as zero and reads "0:00". For 9665 seconds, hours is 2, the minutes
    // are 161 % 60 = 41 and the seconds 5, giving "2:41:05"; 65 seconds give "1:05", with the
    // leading minutes unpadded.
    const int total = std::max(secondsLeft, 0);
    const int hours = total / 3600;
    const std::string seconds = CExtension::Padded(total % 60, 2);
    if (hours > 0) {
        const std::string time =
            std::to_string(hours) + ":" + CExtension::Padded(total / 60 % 60, 2) + ":" + seconds;
        return eng::TrWith("Next gift in {time}", {{"{time}", time}});
    }
    return eng::TrWith("Next gift in {time}", {{"{time}", std::to_string(total / 60) + ":" + seconds}});
}

void GiftController::ShowReward() const {
    Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins();
    Veilbox::Dialog* dialog = dialogs ? dialogs->GetDialog(Veilbox::DialogType::Reward) : nullptr;
    if (!dialog) {
        return;
    }
    // The amount is written before Show, so the popup opens with its text in place.
    CExtension::SetText(dialog->message.Get(), eng::TrCountGrouped("{n} Coin", "{n} Coins", m_coinBonus));
    dialogs->Show(dialog, Veilbox::ShowType::REPLACE_CURRENT);
}

} // namespace Torvik::Aeloria
