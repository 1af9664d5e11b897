#include "game/data/Vibration.h"

#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "game/data/GameData.h"

namespace Torvik::Aeloria {
namespace {

struct Pattern {
    float strength;
    int milliseconds;
};

/// A stomp is a tick under the thumb; a death is felt as one; a completion sits between.
constexpr Pattern PatternOf(Vibration::Kind kind) {
    switch (kind) {
    case Vibration::Kind::Stomp:
        return {0.4f, 30};
    case Vibration::Kind::Death:
        return {0.8f, 220};
    case Vibration::Kind::Completed:
        return {0.6f, 120};
    }
    return {0.0f, 0};
}

} // namespace

void Vibration::Play(Kind kind) {
    const GameData* data = GameData::Ins();
    eng::World* world = eng::World::Current();
    eng::Haptics* haptics = world ? world->FindService<eng::Haptics>() : nullptr;
    if (!haptics || (data && !data->hapticsOn)) {
        return;
    }
    const Pattern pattern = PatternOf(kind);
    haptics->Pulse(pattern.strength, pattern.milliseconds);
}

} // namespace Torvik::Aeloria
