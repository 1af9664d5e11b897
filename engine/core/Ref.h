#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <type_traits>

namespace eng {

/// A handle to an engine object that knows when its target is gone.
/// It holds the target's registry slot and serial; `Get()` answers null once the target has been
/// destroyed (at the end of the frame that asked for it), even if the slot is reused later.
/// Use it for every reference that may outlive its target; never keep a raw pointer across frames.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.Get()); }

    /// The target, or null when there is none or it has been destroyed.
    T* Get() const { return m_target && ObjectRegistry::IsAlive(m_slot, m_serial) ? m_target : nullptr; }
    /// The liveness test: false for an empty handle and for a destroyed target.
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset(T* target = nullptr) {
        m_target = target;
        if (target) {
            const Object& object = *target;
            m_slot = object.Slot();
            m_serial = object.Serial();
        }
    }

    /// Two handles are equal when they name the same object incarnation (dead or alive).
    bool operator==(const Ref& other) const {
        return m_target == other.m_target &&
               (!m_target || (m_slot == other.m_slot && m_serial == other.m_serial));
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* m_target = nullptr;
    std::uint32_t m_slot = 0;
    std::uint32_t m_serial = 0;
};

} // namespace eng
