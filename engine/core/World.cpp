/*
 * Owns the scene's objects and takes their components through waking, starting, updating and
 * destruction. While a build is open, new components wait in a list and wake when the outermost
 * build closes; destroyed objects are likewise marked and queued first and freed later in
 * `FlushDestroyed`. A frame runs its fixed steps, then starts, updates, late updates and due
 * routines, and after those carries out the queued destruction and a requested scene change.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/Interpolated.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// Set by the constructor and cleared by the destructor, so it is null while no world exists.
World* g_currentWorld = nullptr;

// The accumulated time counts down in floating point; a remainder this small short of a step
// counts as a whole one.
constexpr double kStepEpsilon = 1e-9;

} // namespace

World::World(std::uint32_t seed) : m_randoms(seed) {
    assert(!g_currentWorld && "only one world runs at a time");
    g_currentWorld = this;
}

World::~World() {
    // Comes before the pointer is cleared, so destroy hooks can still reach this world through
    // `Current`.
    ShutDown();
    if (g_currentWorld == this) {
        g_currentWorld = nullptr;
    }
}

World* World::Current() {
    return g_currentWorld;
}

// --- Objects -----------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name) {
    // Each object is held through its own pointer, so the returned reference stays good when the
    // list grows.
    m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    return *m_objects.back();
}

GameObject& World::Instantiate(const Template& tmpl, Vec2 position, float rotation, Transform* parent) {
    GameObject* root = nullptr;
    Build([&] {
        root = &tmpl.Build(*this);
        Transform& transform = root->GetTransform();
        // The parent comes first because this call keeps local values. Under an unrotated,
        // unscaled parent at (10, 0), a position of (12, 0) set beforehand would end up at (22,
        // 0). All of it happens inside the build, so components wake at their final place.
        transform.SetParent(parent, false);
        transform.SetPosition(position);
        transform.SetRotation(rotation);
    });
    return *root;
}

void World::Build(const std::function<void()>& build) {
    BeginBuild();
    build();
    EndBuild();
}

void World::EndBuild() {
    assert(m_buildDepth > 0);
    // Builds nest, for example when a scene builder instantiates a template; an inner one leaves
    // the waking to the outermost.
    if (--m_buildDepth > 0) {
        return;
    }
    // Wake in creation order; a wake-up may add components, which wake at once.
    std::vector<Ref<Component>> pending;
    // Taken out first, because a wake-up may open another build that adds to `m_pendingWake` while
    // this loop runs.
    pending.swap(m_pendingWake);
    for (const Ref<Component>& ref : pending) {
        if (Component* component = ref.Get(); component && component->Owner().ActiveInHierarchy()) {
            Enable(*component);
        }
    }
}

void World::Register(Component& component) {
    // Numbers rise in the order of joining; the frame walks use them to leave out components that
    // join midway.
    component.m_sequence = ++m_lastSequence;
    m_components.push_back(&component);
    if (IsBuilding()) {
        m_pendingWake.emplace_back(&component);
    } else if (component.Owner().ActiveInHierarchy()) {
        Enable(component);
    }
}

void World::Wake(Component& component) {
    if (!component.m_awoken) {
        // Set before the other two calls: `Relist` lists a component only once it counts as
        // awoken, and an `Awake` that leads back here must not run again.
        component.m_awoken = true;
        Relist(component);
        component.Awake();
    }
}

void World::Enable(Component& component) {
    // A component that woke earlier passes this test, so switching it back on during a build takes
    // effect at once.
    if (IsBuilding() && !component.m_awoken) {
        return; // wakes with the rest of the build
    }
    Wake(component);
    // Awake may have deactivated the object or switched the component off.
    if (component.m_enabled && !component.m_onEnableCalled && component.Owner().ActiveInHierarchy()) {
        // The flag pairs the hooks: `OnDisable` follows only an `OnEnable` that was called. It is
        // set beforehand so that an `OnEnable` which switches its own component off still gets its
        // `OnDisable`.
        component.m_onEnableCalled = true;
        component.OnEnable();
    }
}

void World::Disable(Component& component) {
    // Stops the routines even of a component that was not enabled, which gets no `OnDisable`
    // below.
    StopRoutinesOf(component);
    if (component.m_onEnableCalled) {
        component.m_onEnableCalled = false;
        component.OnDisable();
    }
}

bool World::IsRunning(const Component& component) const {
    return component.m_awoken && component.m_enabled && component.Owner().ActiveInHierarchy();
}

// --- Lists of running components ---------------------------------------------------------------

std::uint32_t World::NextComponentTypeSlot() {
    static std::uint32_t next = 0;
    return next++;
}

// --- Services ----------------------------------------------------------------------------------

std::uint32_t World::NextServiceTypeSlot() {
    static std::atomic<std::uint32_t> next = 0;
    return next++;
}

void World::KeepFoundService(std::uint32_t slot, void* service) const {
    // Slots are numbered across the whole process, so one may lie well past the end of this
    // world's list.
    if (slot >= m_foundServices.size()) {
        m_foundServices.resize(slot + 1);
    }
    m_foundServices[slot] = {service, true};
}

void World::Relist(Component& component) {
    // The unlisted mark overrules the running state: a retired component is still awoken and may
    // still be enabled, yet must stay off the lists.
    m_lists.Relist(component, !component.m_unlisted && IsRunning(component));
}

void World::Unlist(Component& component) {
    component.m_unlisted = true;
    Relist(component);
}

void World::Destroy(GameObject& object, double delay) {
    if (delay > 0.0) {
        // Held by reference handle, since the object may be gone when the delay ends. The call has
        // no owner, so no component's end cancels it, and it waits in game time.
        Ref<GameObject> target(&object);
        Invoke(
            nullptr,
            [this, target] {
                if (GameObject* alive = target.Get()) {
                    Destroy(*alive);
                }
            },
            delay, false);
        return;
    }
    // Covers a second call for the same object and a call for a child of one already marked, so
    // neither is queued again.
    if (object.m_destroying) {
        return;
    }
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.m_destroying = true;
        for (Transform* child : o.GetTransform().Children()) {
            mark(child->Owner());
        }
    };
    mark(object);
    m_destroyQueue.emplace_back(&object);
}

void World::DestroyComponent(Component& component) {
    m_componentDestroyQueue.emplace_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root because a scene change looks at top-level objects alone; the rest
    // of the tree stays with it.
    object.GetTransform().Root().Owner().m_persistent = true;
}

// Goes through the objects in creation order, so the oldest active one wins when names repeat;
// inactive ones are passed over.
GameObject* World::FindObject(const std::string& name) const {
    for (const auto& object : m_objects) {
        if (object->Name() == name && object->ActiveInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject& World::TemplateHolder() {
    if (!m_templateHolder) {
        GameObject& holder = CreateObject("[templates]");
        // Inactive, so components under it are not woken; persistent, so a scene change leaves it
        // standing.
        holder.SetActive(false);
        holder.m_persistent = true;
        m_templateHolder = &holder;
    }
    return *m_templateHolder;
}

// --- Scenes ------------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    m_scenes[name] = std::move(builder);
}

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("no scene is named \"" + name + "\"; the scene change was ignored");
        return;
    }
    // A later request in the same frame replaces this one, while an unknown name leaves an earlier
    // request in place.
    m_pendingScene = name;
}

void World::LoadSceneNow(const std::string& name) {
    assert(!m_inFrame && "LoadSceneNow is for start-up and tests; inside a frame use LoadScene");
    LoadScene(name);
    ApplyPendingScene();
}

void World::ApplyPendingScene() {
    if (!m_pendingScene) {
        return;
    }
    // Copied and cleared before anything is torn down, so a scene change asked for by a destroy
    // hook or by the new scene's builder is kept for the next turn.
    const std::string name = *m_pendingScene;
    m_pendingScene.reset();
    // Children go with their roots. `Destroy` only marks and queues here, so the list does not
    // change under the loop.
    for (const auto& object : m_objects) {
        if (!object->GetTransform().Parent() && !object->m_persistent) {
            Destroy(*object);
        }
    }
    // The old scene's destroy hooks run before the new scene is built.
    FlushDestroyed();
    BuildScene(name);
}

void World::BuildScene(const std::string& name) {
    // A scene starts on a whole fixed step: no part-step left over from what ran before it (a menu
    // paused under a dialog, earlier runs) shifts which frames its steps fall on, so a recorded
    // run plays back alike whatever preceded it.
    m_accumulator = 0.0;
    m_activeScene = name;
    Build([&] { m_scenes.at(name)(*this); });
    // Comes after the build has closed, so listeners find the scene's active components awake.
    onSceneLoaded.Invoke(name);
}

// --- The frame ---------------------------------------------------------------------------------

void World::SetTimeScale(float scale) {
    // Negative values become 0. NaN does too, because the comparison fails and `std::max` then
    // returns its first argument; swapping the arguments would let it through.
    m_time.timeScale = std::max(0.0f, scale);
}

void World::SetWallPace(float pace) {
    // Tested for finiteness first, since `std::clamp` would pass NaN on; NaN and infinity both
    // give full pace.
    m_wallPace = std::isfinite(pace) ? std::clamp(pace, 0.25f, 1.0f) : 1.0f;
}

void World::RunFrame(double realSeconds) {
    assert(!m_inFrame && "RunFrame is not reentrant");
    m_inFrame = true;
    // A negative time counts as 0, and a stall of 2 seconds as 0.25.
    const double unscaled = std::clamp(realSeconds, 0.0, static_cast<double>(Time::kMaxFrameTime));
    const double scaled = unscaled * m_time.timeScale;
    m_time.unscaledDeltaTime = static_cast<float>(unscaled);
    m_time.unscaledTime += unscaled;

    for (const auto& service : m_services) {
        service->OnFrameBegin(*this);
    }

    // At time scale 0 nothing is added and no step falls due, yet the updates below still run,
    // with a `deltaTime` of 0.
    m_accumulator += scaled;
    int steps = 0;
    // A frame of 0.05 s from an empty accumulator runs two steps and leaves about 0.01, an
    // interpolation of 0.5.
    while (m_accumulator + kStepEpsilon >= Time::kFixedDeltaTime && steps < Time::kMaxStepsPerFrame) {
        m_time.deltaTime = Time::kFixedDeltaTime;
        RunFixedStep();
        m_accumulator -= Time::kFixedDeltaTime;
        ++steps;
    }
    // A frame that hit the cap drops its backlog instead of carrying it into the next frame.
    if (steps == Time::kMaxStepsPerFrame) {
        // A 0.25 s frame runs 8 steps (0.16 s) and leaves 0.09; the remainder of whole steps is
        // about 0.01, so the part-step survives and four steps are dropped.
        m_accumulator = std::fmod(m_accumulator, static_cast<double>(Time::kFixedDeltaTime));
    }
    // The step tolerance can leave the accumulator slightly below zero, hence the lower bound.
    m_time.interpolationAlpha =
        std::clamp(static_cast<float>(m_accumulator / Time::kFixedDeltaTime), 0.0f, 1.0f);

    // The steps had set this to their own length; updates need the frame's.
    m_time.deltaTime = static_cast<float>(scaled);
    m_time.time += scaled;
    RunStarts();
    RunUpdates();
    RunLateUpdates();
    // Runs before the flush, so what a routine destroys is gone by the end of the same frame.
    m_routines.RunDue(m_time);
    FlushDestroyed();
    ApplyPendingScene();
    ++m_time.frameCount;
    // Cleared before the services hear of the end, so a wait they begin there counts as begun
    // between frames.
    m_inFrame = false;

    for (const auto& service : m_services) {
        service->OnFrameEnd(*this);
    }
}

// Each loop visits the components that joined before it began and that run when their turn
// comes, in the order they joined, as one walk over every component would.

void World::RunFixedStep() {
    m_lists.FixedUpdating().Walk(m_lastSequence + 1, [this](Component& component) {
        // Steps come before `RunStarts` in a frame, so a component that has just woken is passed
        // over until its `Start` has run.
        if (component.m_started) {
            component.FixedUpdate();
            RunningLists::ForgetMissingHook(component, m_lists.FixedUpdating(), Component::kNoFixedUpdate);
        }
    });
    // Services step after the components and so work with what `FixedUpdate` has just set; the
    // poses are recorded after both, as the step's result.
    for (const auto& service : m_services) {
        service->OnFixedStep(*this);
    }
    Interpolated::RecordStepPoses();
    ++m_time.fixedStepCount;
}

void World::RunStarts() {
    // With 7 as the last number the limit is 8; a component that joins during the walk gets 8 and
    // waits for the next one.
    m_lists.Starting().Walk(m_lastSequence + 1, [this](Component& component) {
        // Marked and taken off the list before the hook, so whatever `Start` switches on or off,
        // the component already counts as started.
        component.m_started = true;
        m_lists.Starting().Remove(component);
        component.Start();
    });
}

void World::RunUpdates() {
    m_lists.Updating().Walk(m_lastSequence + 1, [this](Component& component) {
        if (component.m_started) {
            component.Update();
            RunningLists::ForgetMissingHook(component, m_lists.Updating(), Component::kNoUpdate);
        }
    });
}

void World::RunLateUpdates() {
    m_lists.LateUpdating().Walk(m_lastSequence + 1, [this](Component& component) {
        if (component.m_started) {
            component.LateUpdate();
            RunningLists::ForgetMissingHook(component, m_lists.LateUpdating(), Component::kNoLateUpdate);
        }
    });
}

// --- Routines and delayed calls ----------------------------------------------------------------

RoutineId World::StartRoutine(Component& owner, Routine routine) {
    return m_routines.Start(owner, std::move(routine), WaitStamp());
}

RoutineId World::Invoke(Component* owner, std::function<void()> call, double delay, bool unscaled) {
    return m_routines.Invoke(owner, std::move(call), delay, unscaled, WaitStamp());
}

void World::StopRoutine(const Component& owner, RoutineId id) {
    m_routines.Stop(owner, id);
}

void World::StopRoutinesOf(const Component& owner) {
    m_routines.StopAllOf(owner);
}

std::uint64_t World::WaitStamp() const {
    // A wait begun during a frame starts counting with the next one; one begun between frames
    // counts the very next frame.
    return m_inFrame ? m_time.frameCount : std::numeric_limits<std::uint64_t>::max();
}

std::size_t World::PendingTaskCount() const {
    return m_routines.PendingCount();
}

// --- Destruction -------------------------------------------------------------------------------

void World::FlushDestroyed() {
    // Destroy hooks may destroy more; loop until nothing new is queued.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        // Swapped out, so hooks can queue more without disturbing the loops over this batch.
        std::vector<Ref<Component>> components;
        components.swap(m_componentDestroyQueue);
        for (const Ref<Component>& ref : components) {
            // A component whose object is being destroyed is left to `RetireHierarchy`, which runs
            // its hooks with the rest of the tree.
            if (Component* component = ref.Get(); component && !component->Owner().IsDestroying()) {
                RetireComponent(*component);
            }
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(m_destroyQueue);
        for (const Ref<GameObject>& ref : objects) {
            if (GameObject* object = ref.Get(); object && !object->m_retired) {
                RetireHierarchy(*object);
            }
        }
        // Retired components leave the frame lists before their objects free them.
        std::erase_if(m_components, [this](Component* c) {
            if (!c->m_retired) {
                return false;
            }
            Unlist(*c);
            return true;
        });
        for (const Ref<Component>& ref : components) {
            // Single components are freed here if their object lives on; the others are freed with
            // their object below. The object's remembered lookups are dropped so that none leads
            // to the freed component.
            if (Component* component = ref.Get();
                component && component->m_retired && !component->Owner().m_retired) {
                GameObject& owner = component->Owner();
                std::erase_if(owner.m_components, [&](const auto& c) { return c.get() == component; });
                owner.ForgetLookups();
            }
        }
        std::erase_if(m_objects, [](const std::unique_ptr<GameObject>& object) { return object->m_retired; });
    }
}

void World::RetireHierarchy(GameObject& root) {
    std::vector<GameObject*> hierarchy;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        hierarchy.push_back(&o);
        for (Transform* child : o.GetTransform().Children()) {
            collect(child->Owner());
        }
    };
    collect(root);

    // The whole tree is disabled before the first `OnDestroy`, so no hook there meets a part of it
    // that is still enabled.
    for (GameObject* object : hierarchy) {
        for (const auto& component : object->m_components) {
            Disable(*component);
        }
    }
    for (GameObject* object : hierarchy) {
        // Goes by index and reads the size anew each time, since `OnDestroy` may add components
        // and move the list. Components that were not awoken get no `OnDestroy`.
        for (std::size_t i = 0; i < object->m_components.size(); ++i) {
            if (Component& component = *object->m_components[i]; component.m_awoken) {
                component.OnDestroy();
            }
        }
    }
    // A surviving parent must not keep a pointer to the freed root; links inside the tree go with
    // it.
    root.GetTransform().DetachFromParent();
    for (GameObject* object : hierarchy) {
        object->m_retired = true;
        for (const auto& component : object->m_components) {
            component->m_retired = true;
        }
    }
}

void World::RetireComponent(Component& component) {
    Disable(component);
    if (component.m_awoken) {
        component.OnDestroy();
    }
    component.m_retired = true;
}

// --- Application life --------------------------------------------------------------------------

void World::SetApplicationPaused(bool paused) {
    m_applicationPaused = paused;
    // Reaches running components alone; listeners of the event hear of it after them.
    m_lists.Running().Walk(m_lastSequence + 1,
                           [paused](Component& component) { component.OnApplicationPause(paused); });
    onApplicationPause.Invoke(paused);
}

void World::SendTriggerEnter(GameObject& target, Collider2D& other) {
    // Goes by index because a hook may add components, and asks `IsRunning` at each turn because
    // an earlier hook may have switched a later component off.
    for (std::size_t i = 0; i < target.m_components.size(); ++i) {
        if (Component& component = *target.m_components[i]; IsRunning(component)) {
            component.OnTriggerEnter2D(other);
        }
    }
}

void World::SendTriggerExit(GameObject& target, Collider2D& other) {
    for (std::size_t i = 0; i < target.m_components.size(); ++i) {
        if (Component& component = *target.m_components[i]; IsRunning(component)) {
            component.OnTriggerExit2D(other);
        }
    }
}

void World::SendCollisionEnter(GameObject& target, const Collision2D& collision) {
    for (std::size_t i = 0; i < target.m_components.size(); ++i) {
        if (Component& component = *target.m_components[i]; IsRunning(component)) {
            component.OnCollisionEnter2D(collision);
        }
    }
}

void World::ShutDown() {
    // Services hear of the end while the objects still exist, and are themselves freed last, so
    // destroy hooks can still use them.
    for (const auto& service : m_services) {
        service->OnWorldShutdown(*this);
    }
    for (const auto& object : m_objects) {
        // The persistent mark is not asked for here, so objects kept across scenes go too.
        if (!object->GetTransform().Parent()) {
            Destroy(*object);
        }
    }
    FlushDestroyed();
    // Follows the flush, so calls that destroy hooks put off are dropped as well.
    m_routines.Clear();
    m_services.clear();
}

} // namespace eng
