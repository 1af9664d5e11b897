#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StateMachine.h"
#include "game/GameEnums.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Animator;
class GameObject;
class Rigidbody2D;
} // namespace eng

namespace Torvik::Aeloria {

class DetectPlatformByLine;
class GroundChecking;
class Platform;
class PlayerSkill;

/// The character of a run. It bounces by itself: every landing on a platform returns it to `Idle`
/// and jumps it again at once with `jumpForce`; the user only steers it sideways. Its state
/// machine over `PlayerState` picks the animation and carries the one irreversible event of a
/// run, death, to the gameplay controller.
///
/// The object needs a `Rigidbody2D`; the landing collider, the score line and the rocket visual
/// are optional parts of the template (found below the player when not set).
class Player : public eng::Component {
public:
    /// A body sinking at least this fast, units per second, is falling.
    static constexpr float kFallingSpeed = 1.5f;
    /// The character keeps this far, in world units, inside each side edge of the view.
    static constexpr float kEdgeMargin = 1.0f;

    /// Template settings: the upward speed of a jump and the sideways speed of touch steering,
    /// units per second; the factor from sideways tilt (units of standard gravity) to speed.
    float jumpForce = 0.0f;
    float moveSpeed = 0.0f;
    float rotCtrSpeed = 0.0f;
    /// Plays the state named after the current `PlayerState`; may be absent.
    eng::Ref<eng::Animator> anim;
    /// The rocket visual on the character, shown while a rocket flies it.
    eng::Ref<eng::GameObject> rocketSp;
    /// The score line of skill flights, and the landing collider.
    eng::Ref<DetectPlatformByLine> platDetect;
    eng::Ref<GroundChecking> groundChecking;

    /// The bounce: sets the upward speed to `jumpForce` (keeping the sideways one) and enters
    /// `Jump`, only while the run is `Playing`, the player lives, no skill is active, the body is
    /// not rising, and it has landed on a platform at least once.
    void Jump();
    /// Back to `Idle`; a landing or a stomp calls it right before `Jump`.
    void BackToIdle() { ChangeState(PlayerState::Idle); }
    /// A skill starts: `id` joins the active-skill list (also when already in it), `InSkill`.
    void SkillTrigger(const std::string& id);
    /// The player keeps the time of `skill`'s flight from now until its `Stop`, so the flight
    /// lasts its full time whatever happens to the pickup or the platform it stood on.
    void AddFlight(PlayerSkill& skill);
    /// `skill`'s flight is over; it no longer counts on the player's clock.
    void RemoveFlight(const PlayerSkill& skill);
    /// Shows or hides the rocket visual.
    void TurnOnRocket(bool isOn);
    /// Death, once: `Die` tells the controller `Gameover`, stops the body, plays the death sound
    /// and shakes the camera. Every later call, jump, steering step and contact is refused.
    /// `cause` names what killed it in the run's trace ("enemy", "trap", "fall").
    void Die(std::string_view cause = "");

    PlayerState State() const { return m_fsm.CurrentState(); }
    /// The name of the animation state the character plays now (the animator follows it).
    std::string_view AnimState() const { return m_animState; }
    /// Sinking at `kFallingSpeed` or faster.
    bool IsFalling() const;
    bool IsDead() const { return m_isDead; }
    bool IsSkillActived() const { return m_isSkillActived; }
    eng::Rigidbody2D* Rb() const { return m_rb.Get(); }
    void SetRb(eng::Rigidbody2D* body);
    /// The platform landed on most recently; null until the first landing.
    Platform* PlatformLanded() const;
    void SetPlatformLanded(Platform* platform);
    /// Half the view's width, refreshed every physics step while the player steers.
    float MovingLimitX() const { return m_movingLimitX; }
    /// The state whose name is the animation played while in `InSkill`.
    PlayerState SkillAmin() const { return m_skillAmin; }
    void SetSkillAmin(PlayerState anim) { m_skillAmin = anim; }
    /// The ids of the active skills; a skill's end removes one occurrence of its id.
    std::vector<std::string>& SkillActivedIds() { return m_skillActivedIds; }

protected:
    void Awake() override;
    void Start() override;
    /// Fall detection, the running flights' time, the active-skill flag, then the current
    /// state's update.
    void Update() override;
    void FixedUpdate() override { MovingHandle(); }
    /// Touching an enemy or a trap while falling kills; a collectable is collected; a rocket
    /// whose id is not active starts.
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    void MovingHandle();
    /// One frame of every running flight; a flight whose skill object is gone leaves its id.
    void TickFlights(float deltaTime);
    void Steer(eng::Rigidbody2D& body);
    /// Holds the character `kEdgeMargin` inside each side edge, before and after the step.
    void KeepInsideEdges(eng::Rigidbody2D& body);
    void ChangeState(PlayerState next);
    void PlayAnim(PlayerState state);

    void Idle_Enter() {}
    void Idle_Update() { PlayAnim(PlayerState::Idle); }
    void Idle_Exit() {}
    void Jump_Enter() {}
    void Jump_Update() { PlayAnim(PlayerState::Jump); }
    void Jump_Exit() {}
    void Fall_Enter() {}
    void Fall_Update() { PlayAnim(PlayerState::Fall); }
    void Fall_Exit() {}
    void InSkill_Enter() {}
    void InSkill_Update() { PlayAnim(m_skillAmin); }
    void InSkill_Exit() {}
    void Die_Enter();
    void Die_Update() { PlayAnim(PlayerState::Die); }
    void Die_Exit() {}

    eng::Ref<Platform> m_platformLanded;
    float m_movingLimitX = 0.0f;
    eng::Ref<eng::Rigidbody2D> m_rb;
    eng::StateMachine<Player, PlayerState> m_fsm;
    PlayerState m_skillAmin = PlayerState::Idle;
    bool m_isDead = false;
    std::vector<std::string> m_skillActivedIds;
    /// A running skill on the player's clock, with its id for when its object is gone.
    struct Flight {
        eng::Ref<PlayerSkill> skill;
        std::string id;
    };
    std::vector<Flight> m_flights;
    bool m_isSkillActived = false;
    std::string_view m_animState;
};

} // namespace Torvik::Aeloria
