/*
 * Stores the owner before running beforeTask, so a Schedule call nested in that task leaves its
 * own owner as the latest.
 */
#include "framework/Timer.h"

#include "engine/core/Component.h"

namespace Torvik {

void Timer::Schedule(eng::Component& owner, float delay, Task task, Task beforeTask, bool unscaleTime) {
    s_lastOwner = &owner;
    if (beforeTask) {
        beforeTask();
    }
    owner.Invoke(
        [task = std::move(task)] {
            if (task) {
                task();
            }
        },
        delay, unscaleTime);
}

} // namespace Torvik
