/*
 * Turns game time into a size for a hazard's picture. `Update` picks the motion, scales the
 * remembered own size by `SizeFactor` and passes the result to `ShowRim`, so picture and rim
 * change together. `PrepareMotion` makes the same range of sizes ahead of time, so a change to the
 * formula has to be carried over to it.
 */
#include "game/world/HazardCue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/ReducedMotion.h"

#include <cmath>
#include <numbers>

namespace Torvik::Aeloria {

eng::Vec2 HazardCue::SizeFactor(Motion motion, double time, bool stillScreen) {
    if (stillScreen || motion == Motion::None) {
        return {1.0f, 1.0f};
    }
    // Wrapped to a whole number of cycles first, so that a long run never loses the phase to
    // the float's precision.
    const auto phase = [time](float rate) {
        const double cycles = time * static_cast<double>(rate);
        return static_cast<float>((cycles - std::floor(cycles)) * 2.0 * std::numbers::pi);
    };
    if (motion == Motion::Beat) {
        // Rises fast and settles slowly, like a heartbeat: never below the picture's own size.
        const float beat = 0.5f - 0.5f * std::cos(phase(kBeatRate));
        // Squaring keeps the growth small away from the peak. At 0.2 seconds, a quarter of a
        // cycle, `beat` is 0.5 and the factor 1.0175; at 0.4 seconds `beat` is 1 and the factor
        // 1.07.
        const float grown = 1.0f + kBeatGrowth * beat * beat;
        return {grown, grown};
    }
    return {1.0f + kTrembleWidth * std::sin(phase(kTrembleRate)), 1.0f};
}

void HazardCue::PrepareMotion(eng::Renderer& renderer, const std::string& picture, eng::Vec2 ownSize,
                              Motion motion, std::uint64_t holdFrames) {
    if (motion == Motion::None) {
        return;
    }
    // The ends of the motion's sizes, worked out as `Update` works them out.
    const eng::Vec2 smallest =
        motion == Motion::Beat ? eng::Vec2{1.0f, 1.0f} : eng::Vec2{1.0f - kTrembleWidth, 1.0f};
    const eng::Vec2 largest = motion == Motion::Beat ? eng::Vec2{1.0f + kBeatGrowth, 1.0f + kBeatGrowth}
                                                     : eng::Vec2{1.0f + kTrembleWidth, 1.0f};
    const eng::Vec2 from{ownSize.x * smallest.x, ownSize.y * smallest.y};
    const eng::Vec2 to{ownSize.x * largest.x, ownSize.y * largest.y};
    renderer.PrepareSpriteSizes(picture, from, to, holdFrames);
    if (motion == Motion::Tremble) {
        // Has to match the size set in `ShowRim`: 0.07 on each side adds 0.14 to width and height.
        const eng::Vec2 rim{2.0f * kRimWidth, 2.0f * kRimWidth};
        renderer.PrepareSpriteSizes(picture, from + rim, to + rim, holdFrames);
    }
}

void HazardCue::Update() {
    eng::SpriteRenderer* picture = sprite.Get();
    if (!picture) {
        return;
    }
    // Taken once, before the first resize. Measuring again each frame would scale an already
    // scaled size, and the growth would pile up.
    if (!m_ownSize) {
        m_ownSize = picture->Size();
    }
    const Motion motion = motionOf ? motionOf(Owner()) : Motion::Beat;
    const eng::Vec2 factor = SizeFactor(motion, GetTime().time, ReducedMotion::IsOn());
    const eng::Vec2 size{m_ownSize->x * factor.x, m_ownSize->y * factor.y};
    picture->SetSize(size);
    ShowRim(motion == Motion::Tremble, size);
}

void HazardCue::ShowRim(bool shown, eng::Vec2 size) {
    eng::SpriteRenderer* copy = rim.Get();
    const eng::SpriteRenderer* picture = sprite.Get();
    if (!copy || !picture) {
        return;
    }
    copy->color = shown ? eng::Color::White() : eng::Color{1.0f, 1.0f, 1.0f, 0.0f};
    if (!shown) {
        return;
    }
    if (copy->Image() != picture->Image()) {
        copy->SetImage(picture->Image());
    }
    // Copied each frame while shown, so the rim stays one step behind the picture even if its
    // order changes.
    copy->sortingOrder = picture->sortingOrder - 1;
    copy->flipX = picture->flipX;
    copy->SetSize({size.x + 2.0f * kRimWidth, size.y + 2.0f * kRimWidth});
}

void HazardCue::OnDisable() {
    // `m_ownSize` is still empty if the object is disabled before its first update; then there is
    // nothing to restore.
    if (eng::SpriteRenderer* picture = sprite.Get(); picture && m_ownSize) {
        picture->SetSize(*m_ownSize);
    }
}

} // namespace Torvik::Aeloria
