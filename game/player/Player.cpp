/*
 * Drives the character: its states, bounces, skill flights, steering and death. `Awake` finds the
 * parts and registers the states, and `Start` enters the first one. Each frame `Update` detects a
 * fall, advances the flights and then runs the state. `MovingHandle` sets the body's velocity from
 * `GamepadController` and trims it at the view's edges. Landings arrive from `GroundChecking`,
 * which calls `Jump`, and skills report through `SkillTrigger` and the flight list. Once
 * `m_isDead` is set, jumping, steering and triggers stop.
 */
#include "game/player/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/trace/Trace.h"
#include "game/Helper.h"
#include "game/TiltSteering.h"
#include "game/audio/AudioController.h"
#include "game/camera/CamShake.h"
#include "game/data/GameData.h"
#include "game/player/DetectPlatformByLine.h"
#include "game/player/GamepadController.h"
#include "game/player/GroundChecking.h"
#include "game/player/PlayerSkill.h"
#include "game/player/SteeringNudge.h"
#include "game/world/Collectable.h"
#include "game/world/Platform.h"
#include "game/world/WorldRun.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace Torvik::Aeloria {

void Player::Awake() {
    m_rb = Owner().GetComponent<eng::Rigidbody2D>();
    assert(m_rb && "a Player needs a Rigidbody2D on its own object");
    if (!groundChecking) {
        groundChecking = Owner().GetComponentInChildren<GroundChecking>();
    }
    if (!platDetect) {
        platDetect = Owner().GetComponentInChildren<DetectPlatformByLine>();
    }
    m_fsm.Init(*this);
    // Registered before `Start` asks for Idle; a state added to `PlayerState` needs its own line
    // here.
    ENG_STATE(m_fsm, Player, PlayerState, Idle);
    ENG_STATE(m_fsm, Player, PlayerState, Jump);
    ENG_STATE(m_fsm, Player, PlayerState, Fall);
    ENG_STATE(m_fsm, Player, PlayerState, InSkill);
    ENG_STATE(m_fsm, Player, PlayerState, Die);
    m_skillActivedIds.clear();
    // Physics steps skip a component until it has started, and the run creates its player
    // mid-frame: hold it from the start so it does not drop before its first step.
    MovingHandle();
}

void Player::Start() {
    ChangeState(PlayerState::Idle);
    if (DetectPlatformByLine* line = platDetect.Get()) {
        // Until this is set, `Dectect` returns without sweeping.
        line->SetPlayer(this);
    }
}

void Player::Update() {
    // Without the Die test, a dead body that drops would be taken back to Fall.
    if (IsFalling() && State() != PlayerState::Die) {
        ChangeState(PlayerState::Fall);
    }
    TickFlights(GetTime().deltaTime);
    // Recomputed after the flights have ticked, so an id dropped there frees `Jump` in the same
    // frame.
    m_isSkillActived = !m_skillActivedIds.empty();
    m_fsm.Update();
}

bool Player::IsFalling() const {
    const eng::Rigidbody2D* body = Rb();
    // The fall state, the deadly contacts below and the landing collider share this threshold;
    // changing it shifts all three.
    return body && body->Velocity().y <= -kFallingSpeed;
}

void Player::SetRb(eng::Rigidbody2D* body) {
    m_rb = body;
}

Platform* Player::PlatformLanded() const {
    return m_platformLanded.Get();
}

void Player::SetPlatformLanded(Platform* platform) {
    m_platformLanded = platform;
}

void Player::Jump() {
    const WorldRun* run = WorldRun::Current();
    eng::Rigidbody2D* body = Rb();
    // A speed of exactly 0 may still jump, but a rising body may not, so one bounce cannot restart
    // another in mid-air. An active skill keeps control of the climb.
    if (!run || run->RunState() != GameState::Playing || m_isDead || m_isSkillActived || !body ||
        body->Velocity().y > 0.0f || !m_platformLanded) {
        return;
    }
    body->SetVelocity({body->Velocity().x, jumpForce});
    ChangeState(PlayerState::Jump);
    if (AudioController* audio = AudioController::Ins()) {
        audio->PlaySound(audio->jump);
    }
}

void Player::SkillTrigger(const std::string& id) {
    // Set at once instead of waiting for `Update`, so a landing in between cannot start a jump
    // over the skill.
    m_isSkillActived = true;
    m_skillActivedIds.push_back(id);
    ChangeState(PlayerState::InSkill);
}

void Player::AddFlight(PlayerSkill& skill) {
    // The id is kept beside the reference because `TickFlights` still needs it when the skill
    // object is gone.
    m_flights.push_back({eng::Ref<PlayerSkill>(&skill), skill.id});
}

void Player::RemoveFlight(const PlayerSkill& skill) {
    // Matched by object, not by id, since two springs may fly under the same id.
    std::erase_if(m_flights, [&](const Flight& flight) { return flight.skill.Get() == &skill; });
}

void Player::TickFlights(float deltaTime) {
    // Back to front: a flight that ends leaves the list during its own tick.
    for (std::size_t i = m_flights.size(); i-- > 0;) {
        // One tick may remove several flights: if the tick at index 2 of three leaves one, index 1
        // no longer exists and is skipped.
        if (i >= m_flights.size()) {
            continue;
        }
        if (PlayerSkill* skill = m_flights[i].skill.Get()) {
            skill->Tick(deltaTime);
            continue;
        }
        // Its object was destroyed mid-flight: the id must not stay active for ever.
        const std::string id = m_flights[i].id;
        m_flights.erase(m_flights.begin() + static_cast<std::ptrdiff_t>(i));
        if (const auto found = std::find(m_skillActivedIds.begin(), m_skillActivedIds.end(), id);
            found != m_skillActivedIds.end()) {
            // Removes a single match, so another flight under the same id stays active.
            m_skillActivedIds.erase(found);
        }
    }
}

void Player::TurnOnRocket(bool isOn) {
    if (eng::GameObject* rocket = rocketSp.Get()) {
        rocket->SetActive(isOn);
    }
}

void Player::Die(std::string_view cause) {
    if (m_isDead) {
        return;
    }
    eng::Trace::Emit("player_died", [&] {
        return eng::Json{{"cause", cause.empty() ? "other" : std::string(cause)}};
    });
    m_isSkillActived = false;
    // Raised before the state change, so a further `Die` call during it returns at the top and the
    // first cause stands.
    m_isDead = true;
    ChangeState(PlayerState::Die);
    if (CamShake* shake = CamShake::ins()) {
        shake->ShakeTrigger(true);
    }
}

void Player::Die_Enter() {
    if (WorldRun* run = WorldRun::Current()) {
        run->Gameover();
    }
    if (eng::Rigidbody2D* body = Rb()) {
        // Ends any launch or drift; `MovingHandle` skips a dead player, so no steering replaces
        // this velocity.
        body->SetVelocity({});
    }
    if (AudioController* audio = AudioController::Ins()) {
        audio->PlaySound(audio->dead);
    }
}

void Player::MovingHandle() {
    if (m_isDead) {
        return;
    }
    eng::Rigidbody2D* body = Rb();
    if (!body) {
        return;
    }
    const WorldRun* run = WorldRun::Current();
    const bool steering = run && GamepadController::Ins() && run->RunState() != GameState::Starting &&
                          run->RunState() != GameState::Completed;
    if (!steering) {
        // Before the play button and after the goal the character hangs still where it is.
        body->SetVelocity({});
        body->SetKinematic(true);
        return;
    }
    body->SetKinematic(false);
    // Steering comes first because `KeepInsideEdges` trims the velocity it has just set.
    Steer(*body);
    m_movingLimitX = Helper::Get2DCamSize().x * 0.5f;
    KeepInsideEdges(*body);
}

void Player::KeepInsideEdges(eng::Rigidbody2D& body) {
    eng::Transform& transform = GetTransform();
    const eng::Vec2 position = transform.Position();
    // In a view narrower than two margins the limit would be negative, and `std::clamp` must not
    // get a lower bound above its upper one.
    const float limit = std::max(0.0f, m_movingLimitX - kEdgeMargin);
    const float clampedX = std::clamp(position.x, -limit, limit);
    if (clampedX != position.x) {
        transform.SetPosition({clampedX, position.y});
    }
    // The physics step moves the body after this hook: the step ends on the margin instead of
    // past it, so no drawn frame shows the character outside it.
    const float step = eng::Time::kFixedDeltaTime;
    const eng::Vec2 velocity = body.Velocity();
    const float landingX = std::clamp(clampedX + velocity.x * step, -limit, limit);
    if (landingX != clampedX + velocity.x * step) {
        // With a limit of 2, x at 1.95, a speed of 5 and a step of 0.02, the body would reach
        // 2.05; the speed becomes 0.05 / 0.02 = 2.5.
        body.SetVelocity({(landingX - clampedX) / step, velocity.y});
    }
}

void Player::Steer(eng::Rigidbody2D& body) {
    const GamepadController* pad = GamepadController::Ins();
    const GameData* data = GameData::Ins();
    if (!pad || !data) {
        return;
    }
    // The limit is worked out here because `MovingHandle` refreshes `m_movingLimitX` only after
    // steering.
    const GamepadController::SteerContext context{
        moveSpeed, rotCtrSpeed, GetTransform().Position().x,
        std::max(0.0f, Helper::Get2DCamSize().x * 0.5f - kEdgeMargin)};
    const std::optional<float> speed = pad->SideSpeed(data->controlType, data->steerStyle, context);
    if (!speed) {
        return;
    }
    // The assist's nudge blends in under the player's own steering; it never takes the speed
    // past what the steering itself may reach.
    const SteeringNudge* channel = GetWorld().FindService<SteeringNudge>();
    const float nudge = channel ? channel->Value() : 0.0f;
    const float cap = std::abs(moveSpeed) * TiltSteering::kSpeedCapFactor;
    // With no nudge the steering speed passes unclamped. With a cap of 7.5, a speed of 7 and a
    // nudge of 2 give 7.5.
    const float blended = nudge == 0.0f ? *speed : std::clamp(*speed + nudge, -cap, cap);
    body.SetVelocity({blended, body.Velocity().y});
}

void Player::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_isDead) {
        return;
    }
    eng::GameObject& touched = other.Owner();
    // Tested only at the moment of entry: a player rising into an enemy or trap is not killed by
    // this contact.
    if ((touched.CompareTag(ToString(GameTag::Enemy)) || touched.CompareTag(ToString(GameTag::Trap))) &&
        IsFalling()) {
        Die(touched.CompareTag(ToString(GameTag::Trap)) ? "trap" : "enemy");
    }
    if (touched.CompareTag(ToString(GameTag::Collectable))) {
        if (Collectable* collectable = touched.GetComponent<Collectable>()) {
            collectable->Trigger();
        }
    }
    if (touched.CompareTag(ToString(GameTag::Rocket))) {
        PlayerSkill* skill = touched.GetComponent<PlayerSkill>();
        // A second rocket is ignored while its id is active, but one with another id can start
        // alongside.
        if (skill && std::find(m_skillActivedIds.begin(), m_skillActivedIds.end(), skill->id) ==
                         m_skillActivedIds.end()) {
            m_skillAmin = skill->skillAnim;
            skill->Trigger();
        }
    }
}

void Player::ChangeState(PlayerState next) {
    // `Update` asks for Fall in every falling frame; without this the state would be entered and
    // traced again each time. `HasState` lets the very first change through.
    if (m_fsm.HasState() && m_fsm.CurrentState() == next) {
        return;
    }
    eng::Trace::Emit("player_state", [&] { return eng::Json{{"state", ToString(next)}}; });
    m_fsm.ChangeState(next);
}

void Player::PlayAnim(PlayerState state) {
    // The state's text doubles as the animation name, so changing `ToString` means changing the
    // animations too.
    m_animState = ToString(state);
    Helper::PlayAnim(anim.Get(), std::string(m_animState));
}

} // namespace Torvik::Aeloria
