#pragma once

#include "engine/core/Math.h"
#include "engine/core/WorldService.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Keys the game reads. Desktop keys stand in for the phone's controls.
enum class Key : std::uint8_t { Left, Right, A, D, Back, Space, Enter, Count };

/// One pointer change (mouse button or finger) in logical screen pixels: origin at the top-left
/// of the 1080 × 1920 logical screen, y down.
struct PointerEvent {
    enum class Kind : std::uint8_t { Down, Move, Up };
    Kind kind = Kind::Down;
    int pointerId = 0; ///< 0 for the mouse, finger index otherwise
    Vec2 position;
};

/// Keyboard, tilt and pointer state of the current frame. The platform feeds it from SDL events;
/// tests, scripts and the autopilot feed it by hand through the `Inject…` calls, which behave
/// exactly like the device's own input.
class Input : public WorldService {
public:
    /// Raw "Horizontal" axis: -1 (left held), 0, or +1 (right held); both held gives 0.
    float GetAxisRaw(const std::string& axis) const;
    /// The device's sideways acceleration in units of standard gravity; 0 without a sensor.
    float AccelerationX() const { return m_accelerationX; }
    bool HasAccelerometer() const { return m_hasAccelerometer; }

    bool GetKey(Key key) const { return m_held[Index(key)]; }
    /// True only in the frame the key went down.
    bool GetKeyDown(Key key) const { return m_pressedThisFrame[Index(key)]; }

    /// Pointer changes of this frame, in arrival order.
    const std::vector<PointerEvent>& PointerEvents() const { return m_pointerEvents; }
    bool IsPointerDown(int pointerId = 0) const;

    // --- Feeding -------------------------------------------------------------------------------
    void InjectKey(Key key, bool down);
    void InjectPointer(PointerEvent event);
    void InjectAcceleration(float x, bool hasSensor = true);

    /// Clears this frame's edges (presses, pointer events) once the frame is over; whatever is
    /// injected between two frames belongs to the next one.
    void OnFrameEnd(World& world) override;

private:
    static constexpr std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    std::array<bool, static_cast<std::size_t>(Key::Count)> m_held{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> m_pressedThisFrame{};
    std::array<bool, 16> m_pointerDown{};
    std::vector<PointerEvent> m_pointerEvents;
    float m_accelerationX = 0.0f;
    bool m_hasAccelerometer = false;
};

} // namespace eng
