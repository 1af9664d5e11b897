#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/GameEnums.h"

#include <string>

namespace Torvik::Aeloria {

class Player;

/// Base of the skills that take over the player's vertical motion for `triggerTime` seconds of
/// game time and carry it upward, counting the platforms it passes. It owns the bookkeeping on
/// the player; the player keeps the flight's time (`Tick`), so a flight lasts its full time even
/// when the pickup's object is switched off or recycled with its platform meanwhile. The rocket
/// and the bouncer push and credit their points.
class PlayerSkill : public eng::Component {
public:
    /// Template settings: the id in the player's active-skill list; the duration, seconds of
    /// game time; the state whose name is the player's animation meanwhile; the start's sound.
    std::string id;
    float triggerTime = 0.0f;
    PlayerState skillAnim = PlayerState::InSkill;
    eng::AudioClipPtr soundFx;

    /// Starts the skill on the run's player (nothing once the player is dead, nothing while this
    /// skill already flies: a pickup starts at most once per flight). From now on the player
    /// does not jump on landings.
    virtual void Trigger();
    /// Ends the skill: the time starts over; a running skill's id leaves the player's list once
    /// and its landing collider is switched on. A skill that is not running leaves the player be.
    virtual void Stop();
    /// One frame of the flight, on the player's clock: while the player lives, counts
    /// `deltaTime` seconds of game time, pushes, and stops once `triggerTime` is reached (after
    /// that frame's push).
    void Tick(float deltaTime);

    bool IsTriggered() const { return m_isTriggered; }
    /// Seconds of game time since the start; 0 while idle.
    float CurTime() const { return m_curTime; }

protected:
    /// Takes the run's player.
    void Awake() override;
    /// One frame of the running skill.
    virtual void SkillUpdate() {}

    /// The run's player. A skill made before the run had a player (made in advance by a pool)
    /// takes it when it is first needed.
    Player* RunPlayer();
    /// The common start; false when the player is missing or dead, or this skill already flies,
    /// and nothing started.
    bool StartSkill();
    /// The common end of a running skill's bookkeeping on the player.
    void EndOnPlayer(Player& player);
    /// Sets the player's upward speed to `pushForce`, keeping the sideways one, and sweeps the
    /// score line once.
    void PushAndSweep(float pushForce);
    /// Hands the points the score line gathered to the run and empties the line.
    void CreditLinePoints();
    /// The flight's pop text goes (the score line tells whoever shows it).
    void HideFlightPop();

    eng::Ref<Player> m_player;
    bool m_isTriggered = false;
    float m_curTime = 0.0f;
};

} // namespace Torvik::Aeloria
