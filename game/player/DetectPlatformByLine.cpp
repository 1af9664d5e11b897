/*
 * Scores the platforms a skill flight passes by casting horizontal rays at the player's height.
 * `Dectect` turns the climb since the previous frame's sweep into a stack of heights, and
 * `SweepAt` casts one ray at each. The landed ids are shared with `GroundChecking`, so a platform
 * counted here earns nothing on a later landing, and the reverse.
 */
#include "game/player/DetectPlatformByLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Helper.h"
#include "game/player/Player.h"
#include "game/world/Platform.h"
#include "game/world/WorldRun.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Aeloria {

// Out of line: the handle needs the whole Player class, which the header only names.
void DetectPlatformByLine::SetPlayer(Player* player) {
    m_player = player;
}

void DetectPlatformByLine::Awake() {
    m_camSize = Helper::Get2DCamSize();
}

void DetectPlatformByLine::Dectect() {
    const Player* player = m_player.Get();
    if (!player) {
        return;
    }
    const float y = player->GetTransform().Position().y;
    const std::uint64_t frame = GetTime().frameCount;
    // After a gap in the frames the old height belongs to another flight, so the band between is
    // not swept.
    const bool continues = m_hasSwept && m_lastSweepFrame + 1 == frame;
    const float from = continues ? m_lastSweepY : y;
    // A climb of 0.35 gives ceil(3.5) = 4 rays, 0.0875 apart, the last at `y`. The first sweep has
    // no distance and still gets one ray.
    const int rays = std::max(1, static_cast<int>(std::ceil(std::abs(y - from) / kSweepSpacing)));
    for (int i = 1; i <= rays; ++i) {
        SweepAt(from + (y - from) * static_cast<float>(i) / static_cast<float>(rays));
    }
    m_hasSwept = true;
    m_lastSweepFrame = frame;
    m_lastSweepY = y;
}

void DetectPlatformByLine::SweepAt(float y) {
    WorldRun* run = WorldRun::Current();
    const eng::PhysicsWorld* physics = GetWorld().FindService<eng::PhysicsWorld>();
    if (!run || !physics) {
        return;
    }
    const float width = m_camSize.x;
    const eng::Vec2 origin{-width * 0.5f, y};
    for (const eng::RaycastHit2D& hit : physics->RaycastAll(origin, {1.0f, 0.0f}, width, checkingLayer)) {
        const eng::Collider2D* collider = hit.collider.Get();
        const Platform* platform = collider ? collider->Owner().GetComponent<Platform>() : nullptr;
        if (!platform || run->IsPlatformLanded(platform->Id())) {
            continue;
        }
        m_score = eng::SaturatingAdd(m_score, platform->ScoreBonus());
        // Recorded before the next ray, which may cross the same platform again.
        run->PlatformLandedIds().push_back(platform->Id());
        onScoreShown.Invoke(m_score);
    }
}

} // namespace Torvik::Aeloria
