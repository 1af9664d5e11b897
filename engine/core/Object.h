#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

/// Base of everything the engine can destroy: scene objects and components.
/// Each live object owns one slot of the registry; the slot's serial changes when the object dies,
/// so every `Ref` to it reads as gone from then on, even if the slot is reused.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t Slot() const { return m_slot; }
    std::uint32_t Serial() const { return m_serial; }

private:
    std::uint32_t m_slot;
    std::uint32_t m_serial;
};

/// The slot table behind every `Ref`. Main thread only.
class ObjectRegistry {
public:
    /// True while the object that took `slot` with `serial` has not been destroyed.
    static bool IsAlive(std::uint32_t slot, std::uint32_t serial);
    /// Number of live objects; for leak checks in tests and benchmarks.
    static std::size_t LiveCount();

private:
    friend class Object;
    static void Register(Object& object, std::uint32_t& slot, std::uint32_t& serial);
    static void Unregister(std::uint32_t slot);
};

} // namespace eng
