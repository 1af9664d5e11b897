/*
 * Keeps routines and delayed calls in one list of tasks and runs the due ones in the order they
 * were added. `Start` and `Invoke` append a task stamped with a frame, and `RunDue` walks the list
 * once, counting waits down and running what is over. Stopping or finishing a task only sets its
 * `finished` flag; the list itself is compacted after the walk, so running code can add or stop
 * tasks in the middle of it. Emptied tasks go to a bounded spare list from which new ones are
 * taken first.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

// Holds either a `routine` or a `call`. `hasOwner` tells a task that never had an owner from one
// whose owner has died, since `owner` reads as null in both cases.
struct RoutineScheduler::Task {
    RoutineId id;
    Ref<Component> owner;
    bool hasOwner = false;
    Routine routine;
    std::function<void()> call;
    RoutineWait wait;
    std::uint64_t waitFrame = 0;
    bool finished = false;
};

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() = default;

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, std::uint64_t waitStamp) {
    if (!owner.Owner().ActiveInHierarchy()) {
        Log::Warning("a routine cannot start on \"" + owner.Owner().Name() + "\": the object is inactive");
        return {};
    }
    std::unique_ptr<Task> task = NewTask();
    task->owner = &owner;
    task->hasOwner = true;
    task->routine = std::move(routine);
    // The reference stays good if the first step starts further tasks and `m_tasks` grows, because
    // the vector moves only the pointers.
    Task& started = *task;
    m_tasks.push_back(std::move(task));

    // Runs at once up to its first wait, like any routine step.
    started.routine.Resume();
    if (started.routine.IsDone()) {
        started.finished = true;
    } else {
        started.wait = std::move(started.routine.Wait());
        started.waitFrame = waitStamp;
    }
    // The id is valid even when the routine ended in its first step; stopping it then changes
    // nothing.
    return started.id;
}

RoutineId RoutineScheduler::Invoke(Component* owner, std::function<void()> call, double delay, bool unscaled,
                                   std::uint64_t waitStamp) {
    // The id is drawn even for a call that is dropped, so that the ids that follow do not depend
    // on whether an owner was active.
    std::unique_ptr<Task> task = NewTask();
    if (owner && !owner->Owner().ActiveInHierarchy()) {
        return {};
    }
    task->owner = owner;
    task->hasOwner = owner != nullptr;
    task->call = std::move(call);
    task->wait.kind = unscaled ? RoutineWait::Kind::RealSeconds : RoutineWait::Kind::GameSeconds;
    task->wait.remaining = delay;
    task->waitFrame = waitStamp;
    const RoutineId id = task->id;
    m_tasks.push_back(std::move(task));
    return id;
}

void RoutineScheduler::Stop(const Component& owner, RoutineId id) {
    for (const auto& task : m_tasks) {
        if (task->id == id && task->owner == &owner) {
            // Only marked, not erased: a routine may be stopping itself, and its coroutine must
            // not be destroyed while it runs.
            task->finished = true;
        }
    }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (const auto& task : m_tasks) {
        if (task->hasOwner && task->owner == &owner) {
            task->finished = true;
        }
    }
}

std::size_t RoutineScheduler::PendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_tasks.begin(), m_tasks.end(), [](const auto& task) { return !task->finished; }));
}

// The id counter is left alone, so an id from before never names a later task.
void RoutineScheduler::Clear() {
    m_tasks.clear();
    m_spareTasks.clear();
}

bool RoutineScheduler::IsDue(Task& task, const Time& time) {
    // The frame a wait began in does not count towards it. A 0.5 s wait stamped in frame 10, with
    // frames of 0.25 s, is skipped in frame 10, has 0.25 left in frame 11 and is due in frame 12.
    if (task.waitFrame == time.frameCount) {
        return false;
    }
    RoutineWait& wait = task.wait;
    switch (wait.kind) {
    // Nothing to count down: the stamp test above has already held the task back for its first
    // frame.
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::GameSeconds:
        wait.remaining -= time.deltaTime;
        return wait.remaining <= kWaitEpsilon;
    case RoutineWait::Kind::RealSeconds:
        wait.remaining -= time.unscaledDeltaTime;
        return wait.remaining <= kWaitEpsilon;
    case RoutineWait::Kind::Until:
        // An empty condition counts as met.
        return !wait.condition || wait.condition();
    }
    return true;
}

void RoutineScheduler::RunTask(Task& task, const Time& time) {
    if (task.call) {
        // Marked before the call, so that `PendingCount` read from inside it no longer includes
        // this task.
        task.finished = true;
        const auto call = std::move(task.call);
        call();
        return;
    }
    // A task made with an empty function also lands here; its empty routine reads as done, so it
    // just finishes. A routine that was stopped during its own step keeps `finished`, and its next
    // wait is not taken over.
    task.routine.Resume();
    if (task.routine.IsDone()) {
        task.finished = true;
    } else if (!task.finished) {
        task.wait = std::move(task.routine.Wait());
        task.waitFrame = time.frameCount;
    }
}

void RoutineScheduler::RunDue(const Time& time) {
    // Tasks added while we walk are first looked at next frame.
    const std::size_t count = m_tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Bound to the task, not to the vector's element, so it survives a reallocation when the
        // task adds others.
        Task& task = *m_tasks[i];
        if (task.finished) {
            continue;
        }
        // An owner that is being destroyed has lost its calls, even within the same frame.
        if (task.hasOwner && (!task.owner || task.owner->Owner().IsDestroying())) {
            task.finished = true;
            continue;
        }
        if (IsDue(task, time)) {
            RunTask(task, time);
        }
    }
    SpareFinished();
}

// Closes the gaps in place: with A, B and C where B is finished, C moves to index 1 and the list
// shrinks to two. Spared tasks are reset first, which frees the routine or the call's captures now
// instead of at reuse. Finished tasks beyond the cap are destroyed.
void RoutineScheduler::SpareFinished() {
    constexpr std::size_t kMostSpareTasks = 64;
    std::size_t kept = 0;
    for (std::unique_ptr<Task>& task : m_tasks) {
        if (!task->finished) {
            m_tasks[kept++] = std::move(task);
        } else if (m_spareTasks.size() < kMostSpareTasks) {
            *task = Task{};
            m_spareTasks.push_back(std::move(task));
        }
    }
    m_tasks.resize(kept);
}

std::unique_ptr<RoutineScheduler::Task> RoutineScheduler::NewTask() {
    std::unique_ptr<Task> task;
    if (m_spareTasks.empty()) {
        task = std::make_unique<Task>();
    } else {
        task = std::move(m_spareTasks.back());
        m_spareTasks.pop_back();
    }
    // Counting up before use makes the first id 1, which leaves 0 to mean no id.
    task->id = RoutineId{++m_lastTaskId};
    return task;
}

} // namespace eng
