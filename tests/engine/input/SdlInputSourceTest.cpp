/*
 * Checks how SdlInputSource translates SDL events into the keys and pointers of Input. The tests
 * fill in SDL_Event values by hand and pass them straight to HandleEvent, so nothing has to go
 * through SDL's event queue, and the results become readable after RunFrame. The fixture gives
 * every test a fresh world, input and source, which keeps held keys and finger ids from leaking
 * between tests.
 */
#include "engine/input/SdlInputSource.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Fills in the scancode, the key's place on the keyboard, and leaves the layout-dependent symbol
// alone, because the mapping goes by place.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// As SDL reports touches, x and y are fractions of the window from 0 to 1. A window id of 0 names
// no window.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, Uint32 windowId = 0) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.windowID = windowId;
    return event;
}

// Unlike finger positions, x and y are in window pixels. The which argument is the mouse's id;
// SDL_TOUCH_MOUSEID there marks an event made from a touch.
SDL_Event MouseButtonEvent(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

class SdlInputSourceTest : public testing::Test {
protected:
    World world;
    // Initialised from world, so it must be declared after it: members are initialised in the
    // order of their declaration.
    Input& input = world.AddService<Input>();
    SdlInputSource source;
};

TEST_F(SdlInputSourceTest, KeysMapByPositionAndRepeatsAreNoPresses) {
    source.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK), input);
    source.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D), input);
    world.RunFrame(kFrame);
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);

    source.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, true), input);
    source.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_D), input);
    world.RunFrame(kFrame);
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKey(Key::Back));

    // Back goes up before Escape presses it again. Without this release the key would still be
    // held, and a further down would be no new press.
    source.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_AC_BACK), input);
    source.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), input);
    world.RunFrame(kFrame);
    EXPECT_TRUE(input.GetKeyDown(Key::Back)) << "Escape presses the same key";
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(SdlInputSourceTest, FingersWithoutAWindowSpanTheLogicalScreen) {
    // Half across and a quarter down must give (540, 480) on a logical screen of 1080 by 1920.
    source.HandleEvent(FingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.25f), input);
    source.HandleEvent(FingerEvent(SDL_FINGERDOWN, 78, 1.0f, 1.0f), input);
    // Lifting finger 77 frees pointer id 1 while finger 78 keeps 2, so finger 79 gets 1 although
    // no frame has run in between.
    source.HandleEvent(FingerEvent(SDL_FINGERUP, 77, 0.5f, 0.25f), input);
    source.HandleEvent(FingerEvent(SDL_FINGERDOWN, 79, 0.0f, 0.0f), input);
    world.RunFrame(kFrame);
    const std::vector<PointerEvent>& events = input.PointerEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].position, (Vec2{540.0f, 480.0f}));
    EXPECT_EQ(events[1].position, (Vec2{1080.0f, 1920.0f}));
    EXPECT_EQ(events[0].pointerId, 1);
    EXPECT_EQ(events[1].pointerId, 2);
    EXPECT_EQ(events[3].pointerId, 1) << "a lifted finger's pointer id is free again";
    EXPECT_FALSE(input.IsPointerDown(0)) << "fingers are never the mouse";
}

TEST_F(SdlInputSourceTest, FingersAndTheMouseGoThroughTheWindowMapping) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    source.SetWindowToScreen([](Vec2 windowPx) { return windowPx * 2.0f; });

    // Half of the 540 by 960 window is pixel (270, 480), which the mapping doubles to (540, 960).
    source.HandleEvent(FingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_GetWindowID(window)), input);
    source.HandleEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 100, 50), input);
    // The mouse press SDL makes up from a touch is the same tap again.
    source.HandleEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID), input);
    world.RunFrame(kFrame);
    const std::vector<PointerEvent>& events = input.PointerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].position, (Vec2{540.0f, 960.0f}));
    EXPECT_EQ(events[1].pointerId, 0);
    EXPECT_EQ(events[1].position, (Vec2{200.0f, 100.0f}));

    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlInputSourceTest, LosingFocusReleasesWhatIsHeld) {
    source.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT), input);
    source.HandleEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 1, 1), input);
    world.RunFrame(kFrame);
    // Keys and buttons let go while another window has the focus send no release here, so without
    // this they would stay held.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    source.HandleEvent(focusLost, input);
    world.RunFrame(kFrame);
    EXPECT_FALSE(input.GetKey(Key::Left));
    EXPECT_FALSE(input.IsPointerDown(0));
}

TEST_F(SdlInputSourceTest, WithoutAnAccelerometerTiltReadsZero) {
    if (source.HasAccelerometer()) {
        GTEST_SKIP() << "this machine has an accelerometer";
    }
    // Starts from a reading other than zero, so that the zero below proves ReadSensors replaced
    // it.
    input.InjectAcceleration(0.7f);
    source.ReadSensors(input);
    EXPECT_FALSE(input.HasAccelerometer());
    EXPECT_EQ(input.AccelerationX(), 0.0f);
}

} // namespace
} // namespace eng
