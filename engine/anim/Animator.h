#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

/// An animation controller: named states, each playing one clip, and named triggers that switch
/// to a state. It shows the current frame on the `SpriteRenderer` or `UIImage` of its own object
/// (and the clip's colour, for fades). The first state added is the default one, entered whenever
/// the controller is enabled. Time is game time unless `useUnscaledTime` is set.
class Animator : public Component {
public:
    /// Playback speed; 0 holds the current frame.
    float speed = 1.0f;
    bool useUnscaledTime = false;

    /// Adds (or replaces) the state named after `clip`.
    void AddState(AnimationClip clip);
    /// Makes the trigger `trigger` switch to the state `state`.
    void AddTrigger(const std::string& trigger, const std::string& state);

    /// Switches to the state the trigger leads to, as `Play` does. False for an unknown trigger.
    bool SetTrigger(const std::string& trigger);
    /// Switches to `state` from its first frame. Asking for the state that already plays changes
    /// nothing unless `restart` is set. False (and nothing changes) for an unknown state.
    bool Play(const std::string& state, bool restart = false);

    /// The state playing on `layer` (there is one layer, 0); empty before any state exists.
    const std::string& CurrentStateName(int layer = 0) const;
    bool HasState(const std::string& state, int layer = 0) const;
    /// The clip named `name`, or null.
    const AnimationClip* GetClip(const std::string& name) const;
    /// Every clip, in the order the states were added.
    std::vector<const AnimationClip*> Clips() const;

    /// Seconds the current state has played.
    float StateTime() const { return m_stateTime; }
    /// True once a clip that does not loop has shown its last frame for its full time.
    bool IsFinished() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    const AnimationClip* CurrentClip() const;
    void Enter(const std::string& state);
    void Show() const;

    std::vector<AnimationClip> m_clips;
    std::map<std::string, std::string> m_triggers;
    std::string m_current;
    float m_stateTime = 0.0f;
};

} // namespace eng
