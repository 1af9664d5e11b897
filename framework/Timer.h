#pragma once

#include "engine/core/Ref.h"

#include <functional>

namespace eng {
class Component;
}

namespace Torvik {

/// One-shot delayed calls owned by a component.
class Timer {
public:
    using Task = std::function<void()>;

    /// Runs `beforeTask` at once, then `task` after `delay` seconds of game time (real time with
    /// `unscaleTime`). The pending call belongs to `owner` and is dropped when `owner` is destroyed
    /// or deactivated before it fires. Either task may be empty.
    static void Schedule(eng::Component& owner, float delay, Task task, Task beforeTask = {},
                         bool unscaleTime = false);

    /// The owner of the latest `Schedule` call, or null once it is gone.
    static eng::Component* LastOwner() { return s_lastOwner.Get(); }

private:
    inline static eng::Ref<eng::Component> s_lastOwner;
};

} // namespace Torvik
