/*
 * Serves the rest of the game with clock readings, scene changes, the view size, child handling,
 * animation switches and random picks. The time functions all read through CurrentClock and the
 * picks all draw through RandomIndex, so both follow whichever world is running and have a
 * stand-alone source when there is none. The world is looked up anew on each call, so a caller has
 * nothing to set up or refresh when it changes.
 */
#include "game/Helper.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/system/Url.h"
#include "framework/RandomStream.h"
#include "framework/config/ConfigController.h"

#include <cassert>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Torvik::Aeloria {
namespace {

// Callers read through the reference at once and do not keep it, so a change of world shows at the
// next reading.
const eng::Clock& CurrentClock() {
    // Outside a running world (tools) the device's clock is the only one there is.
    static const eng::SystemClock systemClock;
    const eng::World* world = eng::World::Current();
    return world ? world->GetClock() : systemClock;
}

} // namespace

double Helper::GetCurrentTime() {
    return CurrentClock().LocalSeconds();
}

double Helper::GetMonotonicTime() {
    return CurrentClock().MonotonicSeconds();
}

double Helper::GetCurrentTimeInDays() {
    // The fraction is kept: 129600 seconds give 1.5 days.
    return GetCurrentTime() / 86400.0;
}

double Helper::GetCurrentTimeInMills() {
    return GetCurrentTime() * 1000.0;
}

std::string Helper::GenerateUID() {
    // Truncated to a whole number first, so that the text gets no decimal point.
    const auto seconds = static_cast<std::int64_t>(std::trunc(CurrentClock().UtcSeconds()));
    constexpr int kUidPartBound = 1000000;
    // Two separate statements fix the order of the draws; inside one expression the compiler could
    // choose it, and a seeded run could then give another id.
    const int first = RandomIndex(kUidPartBound);
    const int second = RandomIndex(kUidPartBound);
    // The parts are not padded, so the length varies: 42 and 7 add "427" after the seconds.
    return std::to_string(seconds) + std::to_string(first) + std::to_string(second);
}

std::string Helper::TimeConvert(double time) {
    // Non-finite or absurd values must not reach the integer conversion.
    const double seconds = std::isfinite(time) && time > 0.0 ? std::min(time, 1e15) : 0.0;
    // The fraction is cut, not rounded: 59.9 reads "00:59". The cap of 1e15 above fits well within
    // 64 bits.
    const auto totalSeconds = static_cast<std::int64_t>(seconds);
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d", static_cast<int>(totalSeconds / 60 % 60),
                  static_cast<int>(totalSeconds % 60));
    return text;
}

eng::Vec2 Helper::Get2DCamSize() {
    if (const eng::Camera* camera = eng::Camera::Main()) {
        return camera->ViewSize();
    }
    // The rules measure the climb in view widths (spawn range, steering limit), so a world
    // without a camera plays in the view the game is made for, never in a view of no size.
    constexpr float kOrthographicSize = 8.0f;
    constexpr float kAspect = 1080.0f / 1920.0f;
    return {2.0f * kOrthographicSize * kAspect, 2.0f * kOrthographicSize};
}

void Helper::ClearChilds(eng::GameObject* root) {
    if (!root) {
        return;
    }
    // The objects go at the end of the frame, so code that refills `root` straight after this call
    // still finds the old children there.
    for (eng::Transform* child : root->GetTransform().Children()) {
        root->GetWorld().Destroy(child->Owner());
    }
}

void Helper::AssignToRoot(eng::GameObject& root, eng::GameObject& obj, eng::Vec2 pos, eng::Vec2 scale,
                          bool isChange) {
    eng::Transform& transform = obj.GetTransform();
    // The parent comes first because the local values below are measured against it. `pos` is
    // applied in both cases, so with `isChange` just the scale and rotation stay as SetParent left
    // them.
    transform.SetParent(&root.GetTransform(), isChange);
    transform.SetLocalPosition(pos);
    if (!isChange) {
        transform.SetLocalScale(scale);
        transform.SetLocalRotation(0.0f);
    }
}

void Helper::LoadScene(const std::string& sceneName) {
    eng::World* world = eng::World::Current();
    assert(world && "scenes load in a running world");
    if (world) {
        world->LoadScene(sceneName);
    }
}

void Helper::ReloadScene() {
    // Without a world this returns quietly and never reaches the assertion in LoadScene.
    if (const eng::World* world = eng::World::Current()) {
        LoadScene(world->ActiveSceneName());
    }
}

void Helper::OpenStore() {
    if (ConfigController* controller = ConfigController::Ins()) {
        eng::OpenUrl(controller->config.StorePageUrl());
    }
}

void Helper::PlayAnim(eng::Animator* anim, const std::string& stateName, int layerIndex) {
    // This test is false for a null animator, which is what allows the dereference below.
    if (IsAnimCanPlayState(anim, stateName, layerIndex)) {
        anim->Play(stateName);
    }
}

bool Helper::IsAnimStateActive(const eng::Animator* animator, const std::string& stateName, int layerIndex) {
    return !animator || animator->CurrentStateName(layerIndex) == stateName;
}

bool Helper::IsAnimCanPlayState(const eng::Animator* animator, const std::string& stateName, int layerIndex) {
    if (!animator || IsAnimStateActive(animator, stateName, layerIndex)) {
        return false;
    }
    return animator->HasState(stateName, layerIndex);
}

const eng::AnimationClip* Helper::GetClip(const eng::Animator* anim, const std::string& stateName) {
    return anim ? anim->GetClip(stateName) : nullptr;
}

int Helper::RandomIndex(int count) {
    if (eng::World* world = eng::World::Current()) {
        // Each pick advances this stream, so an added or dropped call changes the picks that
        // follow it in the run.
        return world->GetRandom(RandomStream::Picks).Range(0, count);
    }
    // Static, so that successive calls continue one sequence instead of starting a new generator
    // each time.
    static eng::Random fallback;
    return fallback.Range(0, count);
}

} // namespace Torvik::Aeloria
