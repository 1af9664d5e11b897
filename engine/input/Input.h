#pragma once

#include "engine/core/Math.h"
#include "engine/core/WorldService.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

/// Keys the game reads. Desktop keys stand in for the phone's controls; `Back` is Escape on a
/// desktop and the phone's back button.
enum class Key : std::uint8_t { Left, Right, A, D, Back, Space, Enter, Count };

/// One pointer change (mouse button or finger) in logical screen pixels: origin at the top-left
/// of the 1080 × 1920 logical screen, y down.
struct PointerEvent {
    enum class Kind : std::uint8_t { Down, Move, Up };
    Kind kind = Kind::Down;
    int pointerId = 0; ///< 0 for the mouse, 1 … `Input::kMaxPointers` - 1 for fingers
    Vec2 position;
};

/// Keyboard, tilt and pointer state of the current frame. The platform feeds it from SDL events;
/// tests, scripts and the autopilot feed it by hand through the `Inject…` calls, which behave
/// exactly like the device's own input.
///
/// Key and pointer changes are queued as they arrive and take effect together at the start of the
/// next frame (`OnFrameBegin`), so every component of a frame sees the same state whether the
/// change came from SDL between frames or from a script in the middle of one. Add this service
/// before any service that reads it in its own `OnFrameBegin`.
class Input : public WorldService {
public:
    /// Pointer ids run from 0 to `kMaxPointers` - 1; others are ignored.
    static constexpr int kMaxPointers = 16;

    /// Raw axis value: "Horizontal" is -1 (Left or A held), +1 (Right or D held), or 0 (neither,
    /// or both sides held). Any other axis name is a programmer's mistake and reads 0.
    float GetAxisRaw(const std::string& axis) const;
    /// The device's sideways acceleration in units of standard gravity, positive when the phone
    /// is tilted to the right; 0 without a sensor.
    float AccelerationX() const { return m_accelerationX; }
    bool HasAccelerometer() const { return m_hasAccelerometer; }

    /// True while the key is held.
    bool GetKey(Key key) const { return m_held[Index(key)]; }
    /// True only in the frame the key went down (also for a press and release between frames).
    bool GetKeyDown(Key key) const { return m_pressedThisFrame[Index(key)]; }

    /// Pointer changes of this frame, in arrival order; empty again from the next frame on.
    const std::vector<PointerEvent>& PointerEvents() const { return m_pointerEvents; }
    /// True while the pointer is down (after this frame's events).
    bool IsPointerDown(int pointerId = 0) const;

    // --- Feeding -------------------------------------------------------------------------------

    /// Queues a key going down or up for the next frame. Repeated downs are harmless.
    void InjectKey(Key key, bool down);
    /// Queues a pointer change for the next frame.
    void InjectPointer(PointerEvent event);
    /// Sets the sideways acceleration (units of standard gravity, right positive) at once: it is a
    /// reading, not an edge.
    void InjectAcceleration(float x, bool hasSensor = true);
    /// Asks the platform to start the accelerometer: the player chose tilt steering. Some browsers
    /// only give device motion after asking the player, and only on a tap, so call it from the
    /// tap's own handler. Does nothing where the sensor needs no asking.
    void RequestAccelerometer() const;
    /// Sets what `RequestAccelerometer` does (the platform's back end; empty: nothing).
    void SetAccelerometerRequest(std::function<void()> request) {
        m_accelerometerRequest = std::move(request);
    }
    /// Queues the release of every held key and pointer (the application lost focus or went to
    /// the background, where no release will ever arrive).
    void ReleaseAll();

    /// Applies the queued changes: this frame's edges and pointer events replace the last frame's.
    void OnFrameBegin(World& world) override;

private:
    struct KeyChange {
        Key key;
        bool down;
    };

    static constexpr std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    void ApplyPointer(const PointerEvent& event);

    std::array<bool, static_cast<std::size_t>(Key::Count)> m_held{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> m_pressedThisFrame{};
    std::array<bool, kMaxPointers> m_pointerDown{};
    std::array<Vec2, kMaxPointers> m_lastPosition{};
    std::vector<PointerEvent> m_pointerEvents;
    std::vector<KeyChange> m_queuedKeys;
    std::vector<PointerEvent> m_queuedPointers;
    float m_accelerationX = 0.0f;
    bool m_hasAccelerometer = false;
    std::function<void()> m_accelerometerRequest;
};

} // namespace eng
