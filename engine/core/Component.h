#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class Collider2D;
class GameObject;
class Transform;
class World;
struct Collision2D;
struct Time;

/// Base of every component. The world calls the hooks below at the frame's fixed moments (see
/// `World::RunFrame`); a component only runs while it is enabled and its object takes part in the
/// frame. Every hook is optional.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& Owner() const { return *m_owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    /// The world's clocks (shortcut for `GetWorld().GetTime()`).
    const Time& GetTime() const;

    /// The component's own switch; disabling calls `OnDisable`, enabling `OnEnable`.
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that takes part in the frame.
    bool IsActiveAndEnabled() const;
    /// The component's place in the order in which components joined the world; the frame's
    /// loops and `World::FindComponents` follow it.
    std::uint64_t Sequence() const { return m_sequence; }

    /// Starts a timed routine owned by this component; it runs at once up to its first wait.
    /// The routine is dropped when this component is destroyed or its object deactivated.
    RoutineId StartRoutine(Routine routine);
    /// Stops one routine of this component; unknown or finished ids are ignored. Legal from
    /// inside the routine itself.
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    /// Calls `call` after `delay` seconds of game time (real time with `unscaled`), unless it is
    /// cancelled or this component is destroyed or deactivated first.
    RoutineId Invoke(std::function<void()> call, double delay, bool unscaled = false);
    void CancelInvoke(RoutineId id) { StopRoutine(id); }

protected:
    /// Once, when the component first takes part in the frame (at creation for an active object).
    virtual void Awake() {}
    /// Each time the component starts taking part in the frame.
    virtual void OnEnable() {}
    /// Once, just before the component's first `Update`.
    virtual void Start() {}
    /// Every frame; `GetTime().deltaTime` is the frame's game time.
    virtual void Update() { m_missingHooks |= kNoUpdate; }
    /// Every frame after every `Update`.
    virtual void LateUpdate() { m_missingHooks |= kNoLateUpdate; }
    /// Every physics step of `Time::kFixedDeltaTime` game seconds, before Box2D steps.
    virtual void FixedUpdate() { m_missingHooks |= kNoFixedUpdate; }
    /// After a physics step, when a trigger collider of this object starts or stops touching
    /// `other` (or the other way round). Changing the physics world is legal here.
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    /// After a physics step, when a solid collider of this object starts touching another.
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    /// Each time the component stops taking part in the frame, and before `OnDestroy`.
    virtual void OnDisable() {}
    /// Once, when the component is destroyed at the end of a frame.
    virtual void OnDestroy() {}
    /// When the application goes to the background (true) or comes back (false).
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class GameObject;
    friend class RunningLists;
    friend class World;

    // The empty defaults above note that a component does not override them, so that the world
    // stops calling them.
    static constexpr std::uint8_t kNoUpdate = 1;
    static constexpr std::uint8_t kNoLateUpdate = 2;
    static constexpr std::uint8_t kNoFixedUpdate = 4;

    GameObject* m_owner = nullptr;
    std::uint64_t m_sequence = 0;
    std::uint8_t m_missingHooks = 0;
    /// In the world's lists of running components.
    bool m_listed = false;
    /// Gone from the world's lists for good (being freed).
    bool m_unlisted = false;
    /// The searched types this component is one of (slots of `RunningLists::TypeList`), and how many of
    /// the world's type lists it has been checked against.
    std::vector<std::uint32_t> m_typeSlots;
    std::size_t m_typeListsChecked = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_onEnableCalled = false;
    bool m_retired = false;
};

} // namespace eng
