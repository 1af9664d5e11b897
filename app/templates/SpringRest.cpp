/*
 * Returns the animator on its own object to idle once the push state has finished, and does
 * nothing without an animator.
 */
#include "app/templates/SpringRest.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace Torvik::Aeloria {

void SpringRest::Update() {
    eng::Animator* anim = Owner().GetComponent<eng::Animator>();
    if (anim && anim->CurrentStateName() == kPushState && anim->IsFinished()) {
        anim->Play(kIdleState);
    }
}

} // namespace Torvik::Aeloria
