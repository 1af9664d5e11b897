/*
 * Moves a ghost along its recorded track in the physics steps, and handles its look, fade and
 * removal in the frame updates. `m_step` joins the two halves: Walk counts it up once per step
 * from the first one that finds the run playing, and Update starts the fade when it has passed the
 * track's end. Until the character's picture and clips can be copied, the ghost walks on at alpha
 * 0 and its fade waits.
 */
#include "game/replay/Ghost.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameEnums.h"
#include "game/data/GameData.h"
#include "game/player/Player.h"
#include "game/run/GameManager.h"

#include <algorithm>
#include <string>

namespace Torvik::Aeloria {

void Ghost::Awake() {
    m_sprite = Owner().GetComponent<eng::SpriteRenderer>();
    m_animator = Owner().GetComponent<eng::Animator>();
    // Unseen until it wears the character's look: a sprite without a picture is a plain box.
    SetAlpha(0.0f);
    if (!m_track.Empty()) {
        GetTransform().SetPosition(m_track.At(0));
    }
}

void Ghost::FixedUpdate() {
    const GameManager* run = GameManager::Ins();
    // Latched, so a later change of the run's state does not stop the walk.
    if (!m_walking && run && run->state == GameState::Playing) {
        m_walking = true;
    }
    if (m_walking) {
        Walk();
    }
}

void Ghost::Walk() {
    // Placed before the physics step, as the step then places the character: both are recorded
    // as this step's pose and drawn alike between steps.
    if (m_step < m_track.Steps()) {
        GetTransform().SetPosition(m_track.At(m_step));
        const bool rising = m_step > 0 && m_track.At(m_step).y > m_track.At(m_step - 1).y;
        if (eng::Animator* animator = m_animator.Get(); animator && m_step > 0) {
            animator->Play(std::string(ToString(rising ? PlayerState::Jump : PlayerState::Fall)));
        }
    }
    // Counts on past the end: with 3 recorded steps the third walk sets the last pose, and the
    // fourth makes `m_step` 4, which starts the fade in Update.
    ++m_step;
}

void Ghost::Update() {
    if (!m_dressed) {
        PutOnTheCharactersLook();
    }
    if (!m_dressed) {
        return;
    }
    if (m_step > m_track.Steps()) {
        m_fadeLeft = std::max(m_fadeLeft - GetTime().deltaTime, 0.0f);
    }
    const GameData* data = GameData::Ins();
    const bool shown = !data || data->ghostShown;
    // With 0.3 s left, 0.45 * 0.3 / 0.6 gives an alpha of 0.225. Hiding does not pause the fade.
    SetAlpha(shown ? kAlpha * m_fadeLeft / kFadeSeconds : 0.0f);
    if (m_fadeLeft <= 0.0f) {
        Owner().SetActive(false);
    }
}

void Ghost::PutOnTheCharactersLook() {
    const GameManager* run = GameManager::Ins();
    const Player* player = run ? run->GetPlayer() : nullptr;
    const eng::Animator* looks = player ? player->anim.Get() : nullptr;
    const eng::SpriteRenderer* picture =
        player ? player->Owner().GetComponent<eng::SpriteRenderer>() : nullptr;
    eng::Animator* animator = m_animator.Get();
    eng::SpriteRenderer* sprite = m_sprite.Get();
    // Everything is checked before the first clip is added, so a failed attempt changes nothing
    // and Update can try again next frame.
    if (!looks || !picture || !animator || !sprite) {
        return;
    }
    for (const eng::AnimationClip* clip : looks->Clips()) {
        animator->AddState(*clip);
    }
    sprite->SetImage(picture->Image());
    sprite->SetSize(picture->Size());
    animator->Play(std::string(ToString(PlayerState::Idle)), true);
    m_dressed = true;
}

bool Ghost::IsSeen() const {
    const eng::SpriteRenderer* sprite = m_sprite.Get();
    return sprite && sprite->IsActiveAndEnabled() && sprite->color.a > 0.0f;
}

void Ghost::SetAlpha(float alpha) {
    if (eng::SpriteRenderer* sprite = m_sprite.Get()) {
        sprite->color = {0.85f, 0.92f, 1.0f, alpha};
    }
}

} // namespace Torvik::Aeloria
