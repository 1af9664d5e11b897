#pragma once

#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Component;
struct Time;

/// The world's timed routines and delayed calls: what each waits for, and which are due after a
/// frame's `Update`s. A task ends with its routine, after its call, or when stopped; one whose owner
/// is gone or being destroyed is dropped unrun.
///
/// A wait is stamped with the frame it began in (`WaitStamp` of the world) and counts from the
/// frame after.
class RoutineScheduler {
public:
    /// Waits count down in floating point; a remainder this small counts as over.
    static constexpr double kWaitEpsilon = 1e-9;

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` on `owner` and runs it at once up to its first wait; an owner on an
    /// inactive object starts nothing (reported) and gets no id.
    RoutineId Start(Component& owner, Routine routine, std::uint64_t waitStamp);
    /// Calls `call` after `delay` seconds of game time (real time with `unscaled`); an owner on an
    /// inactive object gets no call and no id. A null owner's call outlives every component.
    RoutineId Invoke(Component* owner, std::function<void()> call, double delay, bool unscaled,
                     std::uint64_t waitStamp);
    /// Stops `owner`'s task `id`; unknown or finished ids are ignored.
    void Stop(const Component& owner, RoutineId id);
    void StopAllOf(const Component& owner);

    /// Resumes the routines and makes the calls whose wait is over after the frame `time`
    /// describes; tasks added meanwhile are first looked at in the next frame.
    void RunDue(const Time& time);
    /// Routines and delayed calls not yet finished.
    std::size_t PendingCount() const;
    void Clear();

private:
    struct Task;

    /// A task from the spares, or a new one, with the next id.
    std::unique_ptr<Task> NewTask();
    /// Counts the task's wait down by the frame; true when it is over.
    static bool IsDue(Task& task, const Time& time);
    /// Runs one task that is due: its call, or its routine up to the next wait.
    static void RunTask(Task& task, const Time& time);
    /// Moves the finished tasks to the spares, keeping the others in their order.
    void SpareFinished();

    std::vector<std::unique_ptr<Task>> m_tasks;
    /// Finished tasks kept for the next routine or delayed call (a platform that breaks or an item
    /// that goes away schedules one each time), so that scheduling allocates nothing.
    std::vector<std::unique_ptr<Task>> m_spareTasks;
    std::uint64_t m_lastTaskId = 0;
};

} // namespace eng
