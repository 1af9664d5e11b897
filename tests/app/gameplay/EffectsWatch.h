#pragma once

#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "game/camera/CamShake.h"
#include "game/player/Player.h"
#include "game/player/PlayerEffects.h"
#include "game/run/GameManager.h"
#include "game/world/WorldEffects.h"

#include <algorithm>

namespace Torvik::Aeloria::test {

/// Watches a live run at the end of every frame: what the effects show, how far the camera is
/// shaken from its rest and what shape the character is drawn in. With `removeEffects` it takes
/// the run's effects away as soon as they appear, for a run without any.
class EffectsWatch : public eng::WorldService {
public:
    bool removeEffects = false;

    int mostParticles = 0;
    int mostPops = 0;
    bool squashed = false;
    bool stretched = false;
    float widestShake = 0.0f;

    void OnFrameEnd(eng::World& world) override {
        if (WorldEffects* effects = WorldEffects::Ins()) {
            if (removeEffects) {
                world.Destroy(effects->Owner());
            } else {
                mostParticles = std::max(mostParticles, effects->LiveParticles());
                mostPops = std::max(mostPops, effects->LivePops());
            }
        }
        const GameManager* run = GameManager::Ins();
        const Player* player = run ? run->GetPlayer() : nullptr;
        if (const PlayerEffects* shape = player ? player->Owner().GetComponent<PlayerEffects>() : nullptr) {
            squashed = squashed || shape->DrawnScale().y < 0.99f;
            stretched = stretched || shape->DrawnScale().y > 1.01f;
        }
        if (const CamShake* shake = CamShake::ins()) {
            widestShake = std::max(widestShake,
                                   (shake->GetTransform().LocalPosition() - shake->OriginalPos()).Length());
        }
    }
};

} // namespace Torvik::Aeloria::test
