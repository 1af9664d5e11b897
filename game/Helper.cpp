#include "game/Helper.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Torvik::Aeloria {
namespace {

const eng::Clock& CurrentClock() {
    // Outside a running world (tools) the device's clock is the only one there is.
    static const eng::SystemClock systemClock;
    const eng::World* world = eng::World::Current();
    return world ? world->GetClock() : systemClock;
}

int DrawUidPart() {
    constexpr int kUidPartBound = 1000000;
    if (eng::World* world = eng::World::Current()) {
        return world->GetRandom().Range(0, kUidPartBound);
    }
    static eng::Random fallback;
    return fallback.Range(0, kUidPartBound);
}

} // namespace

double Helper::GetCurrentTime() {
    return CurrentClock().LocalSeconds();
}

double Helper::GetCurrentTimeInDays() {
    return GetCurrentTime() / 86400.0;
}

double Helper::GetCurrentTimeInMills() {
    return GetCurrentTime() * 1000.0;
}

std::string Helper::GenerateUID() {
    const auto seconds = static_cast<std::int64_t>(std::trunc(CurrentClock().UtcSeconds()));
    const int first = DrawUidPart();
    const int second = DrawUidPart();
    return std::to_string(seconds) + std::to_string(first) + std::to_string(second);
}

std::string Helper::TimeConvert(double time) {
    // Non-finite or absurd values must not reach the integer conversion.
    const double seconds = std::isfinite(time) && time > 0.0 ? std::min(time, 1e15) : 0.0;
    const auto totalSeconds = static_cast<std::int64_t>(seconds);
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d", static_cast<int>(totalSeconds / 60 % 60),
                  static_cast<int>(totalSeconds % 60));
    return text;
}

eng::Vec2 Helper::Get2DCamSize() {
    constexpr float kOrthographicSize = 8.0f;
    constexpr float kAspect = 1080.0f / 1920.0f;
    return {2.0f * kOrthographicSize * kAspect, 2.0f * kOrthographicSize};
}

} // namespace Torvik::Aeloria
