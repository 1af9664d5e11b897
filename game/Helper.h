#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/GameEnums.h"

#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// The game's static helpers. The clock helpers read the running world's clock, so tests and
/// headless runs set the time by hand; they are the time base of the stored timed actions.
class Helper {
public:
    /// The local wall-clock reading as seconds, with fraction, since 1970-01-01 00:00:00, without
    /// any time-zone conversion (a change of the device clock or time zone shifts it).
    static double GetCurrentTime();
    /// Seconds on the device's monotonic clock (`eng::Clock::MonotonicSeconds`): for measuring
    /// how long passed, never for telling the time.
    static double GetMonotonicTime();
    /// `GetCurrentTime` in days.
    static double GetCurrentTimeInDays();
    /// `GetCurrentTime` in milliseconds.
    static double GetCurrentTimeInMills();
    /// Whole UTC seconds since 1970 followed by two random numbers in [0, 1000000), all in plain
    /// decimal, concatenated. Draws twice from the world's random source.
    static std::string GenerateUID();
    /// "mm:ss" of the minutes and seconds of `time` seconds; hours are dropped (3725 gives "02:05").
    /// A negative time reads as "00:00".
    static std::string TimeConvert(double time);
    /// The main camera's visible world size, in world units: width = 2 × half-height × aspect,
    /// height = 2 × half-height. Without a running camera (headless tests), the game's view:
    /// portrait, 9 × 16 units (orthographic size 8 on the 1080 × 1920 logical screen).
    static eng::Vec2 Get2DCamSize();

    /// The colour `color` with its alpha replaced.
    static eng::Color ChangAlpha(eng::Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }
    /// `level` ÷ `factor` × 0.5.
    static float UpgradeForm(int level, float factor) { return static_cast<float>(level) / factor * 0.5f; }
    /// Destroys every child object of `root` (at the end of the frame); nothing for null.
    static void ClearChilds(eng::GameObject* root);
    /// Parents `obj` under `root` (keeping its world position with `isChange`), sets its local
    /// position to `pos` and, unless `isChange`, its local scale to `scale` and rotation to zero.
    static void AssignToRoot(eng::GameObject& root, eng::GameObject& obj, eng::Vec2 pos, eng::Vec2 scale,
                             bool isChange = false);
    /// Loads `sceneName` at the end of the frame, directly (the screens fade through
    /// `DialogScenes`). Needs a running world.
    static void LoadScene(const std::string& sceneName);
    /// `LoadScene` with the name of the active scene.
    static void ReloadScene();
    /// Opens the store page of the configured package id through the system's URL handler.
    static void OpenStore();

    /// Switches `anim` to `stateName` when `IsAnimCanPlayState` holds, so asking every frame never
    /// restarts the animation.
    static void PlayAnim(eng::Animator* anim, const std::string& stateName, int layerIndex = 0);
    /// True without a controller; otherwise whether the layer's current state is `stateName`.
    static bool IsAnimStateActive(const eng::Animator* animator, const std::string& stateName,
                                  int layerIndex = 0);
    /// False without a controller or while the state is already active; otherwise whether the
    /// layer has a state of that name.
    static bool IsAnimCanPlayState(const eng::Animator* animator, const std::string& stateName,
                                   int layerIndex = 0);
    /// The controller's first clip called `stateName`, or null.
    static const eng::AnimationClip* GetClip(const eng::Animator* anim, const std::string& stateName);

    /// A uniformly chosen element of `items`, or null when it is empty.
    template <class T> static const T* GetRandom(const std::vector<T>& items) {
        if (items.empty()) {
            return nullptr;
        }
        return &items[static_cast<std::size_t>(RandomIndex(static_cast<int>(items.size())))];
    }
    /// A uniformly chosen value of the enumeration E.
    template <class E> static E GetRandomEnum() { return static_cast<E>(RandomIndex(EnumCount<E>())); }
    /// A uniformly chosen value of E other than `except`; E must have another value.
    template <class E> static E GetRandomEnum(E except) {
        if (EnumCount<E>() < 2) {
            return except;
        }
        E drawn = GetRandomEnum<E>();
        while (drawn == except) {
            drawn = GetRandomEnum<E>();
        }
        return drawn;
    }

private:
    /// A whole number in [0, count) from the running world's random source.
    static int RandomIndex(int count);
};

} // namespace Torvik::Aeloria
