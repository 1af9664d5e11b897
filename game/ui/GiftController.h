#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/RepeatingAction.h"

namespace eng {
class GameObject;
}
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

    /// Pays the gift when it is due (bound to the gift button); nothing while it waits.
    void OpenGift();
    /// The countdown reached its end: the label goes.
    void OnCountDownComplete();
    /// The coins the next opening pays (drawn once per first run).
    int CoinBonus() const { return m_coinBonus; }

protected:
    /// Schedules the first check, draws the amount and listens to the countdown.
    void Start() override;
    void OnDestroy() override;
    /// Shows the gift as due (countdown hidden, icon blinking) or waiting (countdown running).
    void UpdateAction() override;

private:
    void ShowDue();
    void ShowWaiting();
    void ShowReward() const;

    int m_coinBonus = 0;
    eng::RoutineId m_scaleBlink{};
    eng::Event<>::Token m_completeToken = 0;
};

} // namespace Torvik::Aeloria
