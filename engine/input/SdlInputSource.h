#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <array>
#include <functional>
#include <optional>

namespace eng {

/// Turns SDL's keyboard, mouse, touch and accelerometer input into `Input` injections. The
/// platform loop hands it every event it polls and calls `ReadSensors` once a frame, before
/// running the frame.
///
/// Keys: arrows, A and D (by position, so other keyboard layouts keep them in place), Escape and
/// the phone's back button, Space, Enter. The left mouse button is pointer 0; fingers take the
/// pointer ids 1 and up while they touch. Mouse events SDL makes up from touches (and the other way
/// round) are ignored, so a tap is never seen twice.
class SdlInputSource {
public:
    /// Maps a position in window coordinates (as SDL's mouse events give them) to logical screen
    /// px. The renderer supplies it, since only it knows the letterboxing.
    using WindowToScreen = std::function<Vec2(Vec2 windowPx)>;

    /// Opens the first accelerometer, when the device has one.
    SdlInputSource();
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    /// Replaces the window-to-screen mapping (identity until set; an empty function restores it).
    void SetWindowToScreen(WindowToScreen mapping);

    /// Feeds one SDL event to `input`; events that are not input are ignored.
    void HandleEvent(const SDL_Event& event, Input& input);
    /// Passes the accelerometer's current reading to `input` (0 and no sensor without one).
    void ReadSensors(Input& input) const;
    bool HasAccelerometer() const { return m_accelerometer != nullptr; }

private:
    void HandleKey(const SDL_KeyboardEvent& event, Input& input) const;
    void HandleMouse(const SDL_Event& event, Input& input);
    void HandleFinger(const SDL_TouchFingerEvent& event, Input& input);
    std::optional<int> PointerForFinger(SDL_FingerID finger, bool claim);
    Vec2 FingerToScreen(const SDL_TouchFingerEvent& event) const;
    Vec2 ToScreen(Vec2 windowPx) const;

    WindowToScreen m_windowToScreen;
    SDL_Sensor* m_accelerometer = nullptr;
    bool m_sensorSubsystem = false;
    bool m_mouseDown = false;
    /// The finger holding each pointer id (index 0, the mouse, is unused).
    std::array<std::optional<SDL_FingerID>, Input::kMaxPointers> m_fingers{};
};

} // namespace eng
