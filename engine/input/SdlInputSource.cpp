/*
 * Translates SDL events into `Input` injections, with `HandleEvent` choosing a key, mouse or
 * finger handler by event type. Positions pass through `ToScreen`, except for fingers without a
 * known window, which are scaled straight to the logical screen. The mouse flag and the finger
 * table decide which motion is passed on, and both are cleared whenever `ReleaseAll` is called.
 * The accelerometer takes no part in the events: it is opened once in the constructor and polled
 * by `ReadSensors`.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/core/Log.h"

#include <string>

namespace eng {

namespace {

constexpr Vec2 kLogicalScreen{1080.0f, 1920.0f};

std::optional<Key> KeyFor(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_A:
        return Key::A;
    case SDL_SCANCODE_D:
        return Key::D;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return Key::Back;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    default:
        return std::nullopt;
    }
}

// Returns an open handle that the caller has to close, or null when no accelerometer is listed or
// opening it fails.
SDL_Sensor* OpenAccelerometer() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            return SDL_SensorOpen(i);
        }
    }
    return nullptr;
}

} // namespace

SdlInputSource::SdlInputSource() {
    // The result is kept because the destructor must balance only a successful start; SDL counts
    // the users of each subsystem.
    m_sensorSubsystem = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (!m_sensorSubsystem) {
        Log::Info(std::string("Input: no sensors (") + SDL_GetError() + "); tilt reads 0");
        return;
    }
    m_accelerometer = OpenAccelerometer();
}

SdlInputSource::~SdlInputSource() {
    // The sensor is closed first, while its subsystem is still running.
    if (m_accelerometer) {
        SDL_SensorClose(m_accelerometer);
    }
    if (m_sensorSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
}

void SdlInputSource::SetWindowToScreen(WindowToScreen mapping) {
    m_windowToScreen = std::move(mapping);
}

void SdlInputSource::HandleEvent(const SDL_Event& event, Input& input) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key, input);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        HandleMouse(event, input);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(event.tfinger, input);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        // The local state has to go together with the queued releases. A finger that keeps
        // touching afterwards has no claim any more, so its motion and its up are ignored until it
        // goes down again.
        input.ReleaseAll();
        m_mouseDown = false;
        m_fingers.fill(std::nullopt);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            input.ReleaseAll();
            m_mouseDown = false;
            m_fingers.fill(std::nullopt);
        }
        break;
    default:
        break;
    }
}

void SdlInputSource::ReadSensors(Input& input) const {
    float values[3] = {};
    if (!m_accelerometer || SDL_SensorGetData(m_accelerometer, values, 3) != 0) {
        input.InjectAcceleration(0.0f, false);
        return;
    }
    // SDL reports the reaction to gravity (a phone upright reads +g on y), so tilting the phone
    // to the right gives a negative x; the game wants right positive.
    input.InjectAcceleration(-values[0] / SDL_STANDARD_GRAVITY, true);
}

void SdlInputSource::HandleKey(const SDL_KeyboardEvent& event, Input& input) const {
    // While a key is held, the system keeps sending downs marked as repeats; they carry no change
    // of state.
    if (event.repeat) {
        return;
    }
    if (const std::optional<Key> key = KeyFor(event.keysym.scancode)) {
        input.InjectKey(*key, event.type == SDL_KEYDOWN);
    }
}

void SdlInputSource::HandleMouse(const SDL_Event& event, Input& input) {
    if (event.type == SDL_MOUSEMOTION) {
        // Motion counts only between a left press and its release, so hovering produces no pointer
        // events.
        if (event.motion.which != SDL_TOUCH_MOUSEID && m_mouseDown) {
            const Vec2 at =
                ToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            input.InjectPointer({PointerEvent::Kind::Move, 0, at});
        }
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
        return;
    }
    // The flag follows the left button alone. An up that arrives after a focus loss is still
    // injected, and `Input` drops it because pointer 0 is already up by then.
    m_mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
    const Vec2 at = ToScreen({static_cast<float>(button.x), static_cast<float>(button.y)});
    input.InjectPointer({m_mouseDown ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, 0, at});
}

void SdlInputSource::HandleFinger(const SDL_TouchFingerEvent& event, Input& input) {
    if (event.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    const bool down = event.type == SDL_FINGERDOWN;
    // Only a down may claim a new id; motion and up must find the one the finger already holds.
    const std::optional<int> pointer = PointerForFinger(event.fingerId, down);
    if (!pointer) {
        return; // more fingers than pointer ids, or a finger that went down before we listened
    }
    const PointerEvent::Kind kind = down                         ? PointerEvent::Kind::Down
                                    : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                 : PointerEvent::Kind::Move;
    // The id is freed here, yet the up below still carries it, so a finger landing later can reuse
    // it without mixing the two touches.
    if (kind == PointerEvent::Kind::Up) {
        m_fingers[static_cast<std::size_t>(*pointer)].reset();
    }
    input.InjectPointer({kind, *pointer, FingerToScreen(event)});
}

// Looks for an existing claim before taking a free id, so a finger never holds two. New fingers
// get the lowest free id: with 1 and 2 taken, lifting the first finger makes 1 the next id given
// out. The search starts at 1 because 0 belongs to the mouse, which leaves room for 15 fingers.
std::optional<int> SdlInputSource::PointerForFinger(SDL_FingerID finger, bool claim) {
    for (std::size_t id = 1; id < m_fingers.size(); ++id) {
        if (m_fingers[id] == finger) {
            return static_cast<int>(id);
        }
    }
    if (!claim) {
        return std::nullopt;
    }
    for (std::size_t id = 1; id < m_fingers.size(); ++id) {
        if (!m_fingers[id]) {
            m_fingers[id] = finger;
            return static_cast<int>(id);
        }
    }
    return std::nullopt;
}

Vec2 SdlInputSource::FingerToScreen(const SDL_TouchFingerEvent& event) const {
    // Finger positions are fractions of the window; without one, of the whole logical screen.
    SDL_Window* const window = event.windowID ? SDL_GetWindowFromID(event.windowID) : nullptr;
    if (!window) {
        // Already in logical pixels, so the window mapping must not be applied: (0.5, 0.5) becomes
        // (540, 960).
        return {event.x * kLogicalScreen.x, event.y * kLogicalScreen.y};
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // Scaled to window coordinates first, the form the mapping expects: (0.5, 0.25) in a 400 by
    // 800 window becomes (200, 200).
    return ToScreen({event.x * static_cast<float>(width), event.y * static_cast<float>(height)});
}

Vec2 SdlInputSource::ToScreen(Vec2 windowPx) const {
    return m_windowToScreen ? m_windowToScreen(windowPx) : windowPx;
}

} // namespace eng
