#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomStreams.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RunningLists.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/WorldService.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class Collider2D;
struct Collision2D;

/// Owns every scene object, the frame loop, time, scenes, timed routines and the platform
/// services. One world runs at a time; `World::Current()` finds it for static helpers. What runs is
/// kept in `RunningLists`, the routines and delayed calls in a `RoutineScheduler`; the world
/// drives both through the frame.
///
/// One frame (`RunFrame`), in this order:
///  1. every service's `OnFrameBegin` (input and window events);
///  2. as many physics steps of `Time::kFixedDeltaTime` game seconds as have accumulated, at most
///     `Time::kMaxStepsPerFrame`: each runs every `FixedUpdate`, then every service's
///     `OnFixedStep` (the Box2D step and its queued contact events), then the step poses of
///     the `Interpolated` objects are recorded; `Time::interpolationAlpha` follows the steps;
///  3. `Start` of components that have not started, then every `Update`, then every `LateUpdate`;
///  4. routines and delayed calls whose wait is over;
///  5. deferred destruction, then a requested scene load;
///  6. every service's `OnFrameEnd` (drawing).
class World {
public:
    explicit World(std::uint32_t seed = 5489u);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The running world, or null.
    static World* Current();

    // --- Objects ---------------------------------------------------------------------------

    /// A new, active, empty object at the top level. Its components wake as they are added.
    GameObject& CreateObject(std::string name = "GameObject");
    /// A copy of `tmpl` at world `position` and `rotation` (degrees), under `parent` when given.
    /// Its components wake (`Awake`, then `OnEnable` where active) once the whole copy exists.
    GameObject& Instantiate(const Template& tmpl, Vec2 position = {}, float rotation = 0.0f,
                            Transform* parent = nullptr);
    /// Destroys `object` and everything under it at the end of the frame (`delay` game seconds
    /// later when positive). Destroying twice is harmless.
    void Destroy(GameObject& object, double delay = 0.0);
    /// Destroys one component at the end of the frame.
    void DestroyComponent(Component& component);
    /// Keeps the root of `object`'s hierarchy across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    /// Runs `build` with component wake-ups held back until it returns, as a template or scene
    /// build does, so that components can find each other in `Awake`.
    void Build(const std::function<void()>& build);

    /// Every live object (top-level and children), in creation order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_objects; }
    /// The first object taking part in the frame with that name, or null.
    GameObject* FindObject(const std::string& name) const;
    /// Every component of type T on objects taking part in the frame, in the order they joined.
    template <class T> std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        ForEachComponent<T>([&](T& component) { found.push_back(&component); });
        return found;
    }
    /// Calls `visit` with every component of type T on objects taking part in the frame, in the
    /// order they joined, without gathering them first. The first search for a type looks at every
    /// running component once; from then on the world keeps that type's list as components start
    /// and stop running, so a search costs what it finds.
    template <class T, class Visit> void ForEachComponent(Visit&& visit) const {
        static_assert(std::is_base_of_v<Component, T>);
        TypeList& list = TypeListOf(ComponentTypeSlot<T>(), [](const Component& component) {
            return dynamic_cast<const T*>(&component) != nullptr;
        });
        list.members.Walk(kAnySequence, [&](Component& component) { visit(static_cast<T&>(component)); });
    }

    // --- Scenes ----------------------------------------------------------------------------

    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return m_scenes.contains(name); }
    /// Asks for a scene change, applied at the end of the frame: every object that does not
    /// persist is destroyed, the scene is built, and `onSceneLoaded` is raised. An unknown name is
    /// reported and ignored.
    void LoadScene(const std::string& name);
    /// Loads a scene at once; only legal outside a frame (start-up, tests).
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return m_activeScene; }
    /// Raised with the scene's name after a scene has been built.
    Event<const std::string&> onSceneLoaded;

    // --- Time, frame, randomness, clocks ---------------------------------------------------

    /// Runs one frame of `realSeconds` of real time (capped at `Time::kMaxFrameTime`).
    void RunFrame(double realSeconds);
    const Time& GetTime() const { return m_time; }
    void SetTimeScale(float scale);
    float TimeScale() const { return m_time.timeScale; }
    bool IsInFrame() const { return m_inFrame; }
    /// How fast the game runs against the wall clock, 0.25 to 1: the platform loop hands each
    /// frame this share of the real time that passed (and with fixed frames, runs frames this
    /// much less often). A frame's own steps are untouched, so a run at any pace is the same
    /// run; a headless loop, which sets its own frames, ignores it.
    void SetWallPace(float pace);
    float WallPace() const { return m_wallPace; }

    /// The world's random streams, all started from the world's seed (`RandomStreams::Derive`).
    RandomStreams& Randoms() { return m_randoms; }
    /// One stream of `Randoms()`: callers name the purpose they draw for, so that no two purposes
    /// share a sequence.
    Random& GetRandom(std::uint32_t stream) { return m_randoms.Stream(stream); }
    template <class Id>
    requires std::is_enum_v<Id> Random& GetRandom(Id stream) {
        return GetRandom(static_cast<std::uint32_t>(stream));
    }
    /// The wall clocks; `SetClock` injects one (the world does not own it).
    const Clock& GetClock() const { return *m_clock; }
    void SetClock(const Clock* clock) { m_clock = clock ? clock : &m_systemClock; }

    // --- Routines --------------------------------------------------------------------------

    /// Number of routines and delayed calls still pending.
    std::size_t PendingTaskCount() const;

    // --- Application life ------------------------------------------------------------------

    /// Tells every running component that the application went to the background (true) or
    /// came back (false), then raises `onApplicationPause`.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return m_applicationPaused; }
    Event<bool> onApplicationPause;
    /// Asks the application to quit after this frame.
    void RequestQuit() { m_quitRequested = true; }
    bool IsQuitRequested() const { return m_quitRequested; }

    // --- Services --------------------------------------------------------------------------

    template <class S, class... Args> S& AddService(Args&&... args) {
        auto service = std::make_unique<S>(std::forward<Args>(args)...);
        S& added = *service;
        m_services.push_back(std::move(service));
        m_foundServices.clear(); // a type that had none may have one now
        return added;
    }
    /// The first service of type S, or null. Only the first search for a type walks the
    /// services; the answer is kept until a service is added, so that components may ask for
    /// one at every step.
    template <class S> S* FindService() const {
        const std::uint32_t slot = ServiceTypeSlot<S>();
        if (slot < m_foundServices.size() && m_foundServices[slot].searched) {
            return static_cast<S*>(m_foundServices[slot].service);
        }
        S* found = nullptr;
        for (const auto& service : m_services) {
            if ((found = dynamic_cast<S*>(service.get()))) {
                break;
            }
        }
        KeepFoundService(slot, found);
        return found;
    }

    // --- Contact dispatch (for the physics service) -----------------------------------------

    /// Calls the contact hooks of every running component of `target`.
    void SendTriggerEnter(GameObject& target, Collider2D& other);
    void SendTriggerExit(GameObject& target, Collider2D& other);
    void SendCollisionEnter(GameObject& target, const Collision2D& collision);

private:
    friend class Component;
    friend class GameObject;
    friend class Template;

    using TypeTest = RunningLists::TypeTest;
    using TypeList = RunningLists::TypeList;
    static constexpr std::uint64_t kAnySequence = ~std::uint64_t{0};

    /// A small number of its own for every component type that is searched for.
    static std::uint32_t NextComponentTypeSlot();
    template <class T> static std::uint32_t ComponentTypeSlot() {
        static const std::uint32_t slot = NextComponentTypeSlot();
        return slot;
    }
    TypeList& TypeListOf(std::uint32_t slot, TypeTest matches) const {
        return m_lists.TypeListOf(slot, matches);
    }
    /// A small number of its own for every service type that is searched for.
    static std::uint32_t NextServiceTypeSlot();
    template <class S> static std::uint32_t ServiceTypeSlot() {
        static const std::uint32_t slot = NextServiceTypeSlot();
        return slot;
    }
    void KeepFoundService(std::uint32_t slot, void* service) const;

    bool IsRunning(const Component& component) const;
    /// Puts `component` into, or takes it out of, the lists of running components, after any
    /// change to what `IsRunning` answers for it.
    void Relist(Component& component);
    void Unlist(Component& component);
    void BeginBuild() { ++m_buildDepth; }
    void EndBuild();
    bool IsBuilding() const { return m_buildDepth > 0; }

    void Register(Component& component);
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);

    void RunFixedStep();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    void RetireHierarchy(GameObject& root);
    void RetireComponent(Component& component);
    std::uint64_t WaitStamp() const;
    void ApplyPendingScene();
    void BuildScene(const std::string& name);
    void ShutDown();

    RoutineId StartRoutine(Component& owner, Routine routine);
    RoutineId Invoke(Component* owner, std::function<void()> call, double delay, bool unscaled);
    void StopRoutine(const Component& owner, RoutineId id);
    void StopRoutinesOf(const Component& owner);
    GameObject& TemplateHolder();

    Time m_time;
    float m_wallPace = 1.0f;
    RandomStreams m_randoms;
    SystemClock m_systemClock;
    const Clock* m_clock = &m_systemClock;
    double m_accumulator = 0.0;
    bool m_inFrame = false;
    bool m_applicationPaused = false;
    bool m_quitRequested = false;

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components;
    std::uint64_t m_lastSequence = 0;
    /// What runs; a search for a type may add that type's list, so it changes under `const`.
    mutable RunningLists m_lists;
    std::vector<Ref<Component>> m_pendingWake;
    int m_buildDepth = 0;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    Ref<GameObject> m_templateHolder;

    RoutineScheduler m_routines;

    std::map<std::string, SceneBuilder> m_scenes;
    std::string m_activeScene;
    std::optional<std::string> m_pendingScene;

    std::vector<std::unique_ptr<WorldService>> m_services;
    /// The answers of `FindService` by service type slot (null where there is none).
    struct FoundService {
        void* service = nullptr;
        bool searched = false;
    };
    mutable std::vector<FoundService> m_foundServices;
};

} // namespace eng
