/*
 * Runs the shared life of a timed flight on the run's player. `StartSkill` registers the skill
 * with the player, `Tick` advances and pushes it frame by frame, and `Stop` undoes the
 * registration. `m_isTriggered` ties them together: it refuses a second start, idles `Tick`, and
 * lets `Stop` touch the player only after a real start.
 */
#include "game/player/PlayerSkill.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/trace/Trace.h"
#include "game/audio/AudioController.h"
#include "game/player/DetectPlatformByLine.h"
#include "game/player/GroundChecking.h"
#include "game/player/Player.h"
#include "game/world/WorldRun.h"

#include <algorithm>

namespace Torvik::Aeloria {

void PlayerSkill::Awake() {
    RunPlayer();
}

Player* PlayerSkill::RunPlayer() {
    // Looked up again on every call while the reference is empty, so callers must be ready for
    // null.
    if (!m_player) {
        const WorldRun* run = WorldRun::Current();
        eng::GameObject* playerObject = run ? run->PlayerObject() : nullptr;
        m_player = playerObject ? playerObject->GetComponent<Player>() : nullptr;
    }
    return m_player.Get();
}

void PlayerSkill::Trigger() {
    StartSkill();
}

bool PlayerSkill::StartSkill() {
    Player* player = RunPlayer();
    if (!player || player->IsDead() || m_isTriggered) {
        return false;
    }
    player->SkillTrigger(id);
    player->AddFlight(*this);
    m_isTriggered = true;
    if (AudioController* audio = AudioController::Ins()) {
        audio->PlaySound(soundFx, audio->sfxAus.Get());
    }
    eng::Trace::Emit("skill_start", [&] { return eng::Json{{"id", id}}; });
    return true;
}

void PlayerSkill::Tick(float deltaTime) {
    const Player* player = RunPlayer();
    // A skill running when the player dies stays frozen: the run is over anyway.
    if (!m_isTriggered || !player || player->IsDead()) {
        return;
    }
    // Time is added before the push. With a `triggerTime` of 1 and frames of 0.4, pushes come at
    // 0.4, 0.8 and 1.2, and the third frame also stops. A `triggerTime` of 0 still gives one push.
    m_curTime += deltaTime;
    SkillUpdate();
    if (m_curTime >= triggerTime) {
        Stop();
    }
}

void PlayerSkill::Stop() {
    // Kept before the flag is cleared, as it decides whether the player has anything to undo.
    const bool wasRunning = m_isTriggered;
    m_curTime = 0.0f;
    m_isTriggered = false;
    Player* player = RunPlayer();
    if (wasRunning && player) {
        EndOnPlayer(*player);
    }
}

void PlayerSkill::EndOnPlayer(Player& player) {
    player.RemoveFlight(*this);
    std::vector<std::string>& active = player.SkillActivedIds();
    // Only the first match goes: when two running skills share an id, the list holds it twice and
    // the other's entry must stay.
    if (const auto found = std::find(active.begin(), active.end(), id); found != active.end()) {
        active.erase(found);
    }
    if (GroundChecking* feet = player.groundChecking.Get()) {
        feet->ActiveCol();
    }
    eng::Trace::Emit("skill_end", [&] { return eng::Json{{"id", id}}; });
}

void PlayerSkill::PushAndSweep(float pushForce) {
    Player* player = RunPlayer();
    if (!player) {
        return;
    }
    if (eng::Rigidbody2D* body = player->Rb()) {
        body->SetVelocity({body->Velocity().x, pushForce});
    }
    // The sweep does not depend on the body: without one, passed platforms are still looked for.
    if (DetectPlatformByLine* line = player->platDetect.Get()) {
        line->Dectect();
    }
}

void PlayerSkill::CreditLinePoints() {
    Player* player = RunPlayer();
    WorldRun* run = WorldRun::Current();
    DetectPlatformByLine* line = player ? player->platDetect.Get() : nullptr;
    if (!run || !line) {
        return;
    }
    // Added before the line is emptied, so the same points cannot be credited twice. Without a run
    // or a line, the early return leaves the score untouched.
    run->AddScore(line->Score());
    line->SetScore(0);
}

void PlayerSkill::HideFlightPop() {
    const Player* player = RunPlayer();
    if (DetectPlatformByLine* line = player ? player->platDetect.Get() : nullptr) {
        line->onScoreHidden.Invoke();
    }
}

} // namespace Torvik::Aeloria
