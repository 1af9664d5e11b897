#include "game/player/Bouncer.h"

#include "engine/anim/Animator.h"
#include "game/player/Player.h"

namespace Torvik::Aeloria {

void Bouncer::Trigger() {
    if (!StartSkill()) {
        return;
    }
    if (eng::Animator* spring = anim.Get()) {
        spring->SetTrigger("Push");
    }
}

void Bouncer::Stop() {
    m_curTime = 0.0f;
    Player* player = RunPlayer();
    // An idle spring has nothing of its own on the player: another spring's flight may be
    // under way under the same id.
    if (!player || !m_isTriggered) {
        return;
    }
    CreditLinePoints();
    HideFlightPop();
    m_isTriggered = false;
    EndOnPlayer(*player);
}

} // namespace Torvik::Aeloria
