#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/RepeatingAction.h"

namespace eng {
class GameObject;
class UIText;
} // namespace eng
namespace Torvik {
class TimerText;
}

namespace Torvik::Aeloria {

/// The menu's timed gift of coins: while it waits, its countdown shows the time left; once the
/// period has passed the countdown goes and the gift can be opened, which pays the coins, shows
/// the reward popup and starts the next period.
class GiftController : public RepeatingAction {
public:
    eng::Ref<TimerText> timerText;      ///< the countdown label; optional
    eng::Ref<eng::GameObject> giftIcon; ///< the gift's icon
    /// Says how long the wait still is when the gift is tapped too early; optional. The note
    /// shows for `kWaitNoteSeconds`, its text counting down meanwhile.
    eng::Ref<eng::GameObject> waitNote;
    eng::Ref<eng::UIText> waitNoteText;

    static constexpr float kWaitNoteSeconds = 3.0f;

    /// "Next gift in 2:41:05" (the hours only when there are some: "Next gift in 41:05").
    static std::string WaitText(int secondsLeft);

    /// Pays the gift when it is due (bound to the gift button); while it waits, says how long.
    void OpenGift();
    /// The countdown reached its end: the label goes.
    void OnCountDownComplete();
    /// The coins the next opening pays (drawn once per first run).
    int CoinBonus() const { return m_coinBonus; }

protected:
    /// Schedules the first check, draws the amount and listens to the countdown.
    void Start() override;
    void OnDestroy() override;
    /// Counts the wait note down and takes it away.
    void Update() override;
    /// Shows the gift as due (countdown hidden, icon blinking) or waiting (countdown running).
    void UpdateAction() override;

private:
    void ShowDue();
    void ShowWaiting();
    void ShowReward() const;
    void ShowWaitNote();
    void RefreshWaitNote();

    int m_coinBonus = 0;
    float m_waitNoteLeft = 0.0f;
    eng::RoutineId m_scaleBlink{};
    eng::Event<>::Token m_completeToken = 0;
};

} // namespace Torvik::Aeloria
