#pragma once

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

#include <functional>

namespace eng {
class Transform;
}

namespace Torvik {

/// Animation entry points kept for the screens that call them. None of them animates and the
/// completion callbacks they accept are never called: dialogs and buttons appear at once.
class TweenUltis {
public:
    using Callback = std::function<void()>;

    static void LineMoveInOut(eng::Transform&, eng::Vec2, eng::Vec2, float, Callback = {}, bool = false) {}
    static void ScaleBlink(eng::Transform&, eng::Vec2, eng::Vec2, float, bool = false) {}
    static void CanvasGroup_Fade(float, float, float, Callback = {}, bool = false) {}
    static void Image_Fade(float, float, float, Callback = {}, bool = false) {}
    static void Text_Fade(float, float, float, Callback = {}, bool = false) {}
    /// Reads the object's rotation and scale and changes nothing.
    static void RotScale(eng::Transform& obj, eng::Vec2 scale, float rotZ, float time,
                         Callback inComplete = {}, bool ignoreTimescale = false);

    /// A routine for the caller to start, which repeats forever: wait 2 × `time` + `rate` seconds
    /// (real time with `ignoreTimescale`). It changes nothing visible; the caller stops it.
    static eng::Routine ScaleBlinkLoop(eng::Transform& trans, float inScale, float outScale, float time,
                                       float rate, bool ignoreTimescale = false);
};

} // namespace Torvik
