/*
 * Switches between whole and broken through `SetWhole`, which keeps the flag, the image and the
 * layer in step. `Break` schedules the return, and `Show` or a new enabling makes the object
 * breakable again.
 */
#include "game/world/Breakable.h"

#include "engine/core/World.h"
#include "framework/pooling/PoolersManager.h"
#include "game/audio/AudioController.h"

namespace Torvik::Aeloria {

void Breakable::OnEnable() {
    SetWhole(true);
}

void Breakable::Break() {
    // A second landing while broken would otherwise schedule another `Show` and repeat the effect
    // and sound.
    if (m_hitted) {
        return;
    }
    SetWhole(false);
    Invoke([this] { Show(); }, kShowDelay);
    PlaceEffect();
    if (AudioController* audio = AudioController::Ins()) {
        audio->PlaySound(audio->breakablePlat);
    }
}

void Breakable::Show() {
    SetWhole(true);
    PlaceEffect();
}

void Breakable::SetWhole(bool whole) {
    m_hitted = !whole;
    if (eng::SpriteRenderer* image = sp.Get()) {
        image->SetEnabled(whole);
    }
    Owner().SetLayer(whole ? normalLayer : invisiblelLayer);
}

void Breakable::PlaceEffect() {
    if (Cistern::PoolersManager* pools = Cistern::PoolersManager::Ins()) {
        pools->Spawn(Cistern::PoolerTarget::NONE, vfxPool, GetTransform().Position());
    }
}

} // namespace Torvik::Aeloria
