#include "game/player/Bouncer.h"

#include "engine/anim/Animator.h"
#include "game/player/Player.h"

namespace Torvik::Aeloria {

void Bouncer::Trigger() {
    StartSkill();
    const Player* player = RunPlayer();
    if (eng::Animator* spring = anim.Get(); spring && player && !player->IsDead()) {
        spring->SetTrigger("Push");
    }
}

void Bouncer::Stop() {
    m_curTime = 0.0f;
    Player* player = RunPlayer();
    if (!player) {
        return;
    }
    const bool wasRunning = m_isTriggered;
    if (wasRunning) {
        CreditLinePoints();
        HideFlightPop();
    }
    m_isTriggered = false;
    EndOnPlayer(*player, wasRunning);
}

} // namespace Torvik::Aeloria
