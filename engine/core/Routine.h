#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, Until };
    Kind kind = Kind::None;
    double remaining = 0.0;
    std::function<bool()> condition;
};

/// A timed routine: a coroutine that a component starts with `StartRoutine` and that waits
/// between its steps with `co_await WaitSeconds(...)`, `WaitRealSeconds(...)`, `NextFrame()` or
/// `WaitUntil(...)`. It runs at once up to its first wait; the world resumes it after `Update`
/// once the wait is over. It is dropped, unresumed, when its owner is destroyed or deactivated.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(m_handle); }
    bool IsDone() const { return !m_handle || m_handle.done(); }
    /// Runs the routine up to its next wait or its end.
    void Resume() {
        if (m_handle && !m_handle.done()) {
            m_handle.resume();
        }
    }
    RoutineWait& Wait() { return m_handle.promise().wait; }

private:
    void Reset() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }
    Handle m_handle;
};

/// Common base of the wait awaitables: records the wait in the routine's promise.
struct RoutineAwaitable {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of game time; never ends while the time scale is 0.
inline RoutineAwaitable WaitSeconds(double seconds) {
    return {RoutineWait{RoutineWait::Kind::GameSeconds, seconds, {}}};
}
/// Waits `seconds` of real time, whatever the time scale.
inline RoutineAwaitable WaitRealSeconds(double seconds) {
    return {RoutineWait{RoutineWait::Kind::RealSeconds, seconds, {}}};
}
/// Waits until the next frame's routine pass.
inline RoutineAwaitable NextFrame() {
    return {RoutineWait{RoutineWait::Kind::NextFrame, 0.0, {}}};
}
/// Waits until `condition` holds, tested once a frame.
inline RoutineAwaitable WaitUntil(std::function<bool()> condition) {
    return {RoutineWait{RoutineWait::Kind::Until, 0.0, std::move(condition)}};
}

/// Names a started routine or delayed call, for stopping or cancelling it.
struct RoutineId {
    std::uint64_t value = 0;
    bool IsValid() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

} // namespace eng
