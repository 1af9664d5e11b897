/*
 * Turns a touched pickup into a flight. Trigger hides the pickup, parents it to the player and
 * turns the player's rocket on; Stop reverses this, switches the object off and credits the points
 * gathered. Stop is reached from the base's Tick when the time is up.
 */
#include "game/player/Rocket.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "framework/pooling/PoolersManager.h"
#include "game/audio/AudioController.h"
#include "game/player/Player.h"

namespace Torvik::Aeloria {

void Rocket::Trigger() {
    if (!StartSkill()) {
        return;
    }
    Player* player = RunPlayer();
    // The collider goes first: attached to the player it would join the player's body.
    SetPickupShown(false);
    GetTransform().SetParent(&player->GetTransform(), true);
    player->TurnOnRocket(true);
    if (Cistern::PoolersManager* pools = Cistern::PoolersManager::Ins()) {
        pools->Spawn(Cistern::PoolerTarget::NONE, destroyVfx, GetTransform().Position());
    }
}

void Rocket::Stop() {
    // Asked before the base Stop clears the flag, which would make this false every time.
    const bool wasRunning = IsTriggered();
    if (wasRunning) {
        HideFlightPop();
    }
    PlayerSkill::Stop();
    if (Player* player = RunPlayer()) {
        player->TurnOnRocket(false);
    }
    GetTransform().SetParent(nullptr, true);
    // The object goes off before its picture and collider come back on, so the pickup does not
    // reappear beside the player, yet is whole again when it is next switched on.
    Owner().SetActive(false);
    SetPickupShown(true);
    CreditLinePoints();
    if (AudioController* audio = AudioController::Ins()) {
        if (eng::AudioSource* effects = audio->sfxAus.Get()) {
            effects->Stop();
        }
    }
}

void Rocket::SetPickupShown(bool shown) {
    if (eng::Component* picture = sp.Get()) {
        picture->SetEnabled(shown);
    }
    if (eng::Collider2D* collider = col2D.Get()) {
        collider->SetEnabled(shown);
    }
}

eng::Routine Rocket::PlaySoundFx() {
    AudioController* audio = AudioController::Ins();
    if (soundFx && audio) {
        while (IsTriggered()) {
            audio->PlaySound(soundFx);
            co_await eng::WaitSeconds(soundFx->LengthSeconds());
        }
    }
    co_await eng::NextFrame();
}

} // namespace Torvik::Aeloria
