#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace eng {

class Transform;

/// Draws its object, and everything under it, between the world positions it had after the last
/// two physics steps, at `Time::interpolationAlpha` of the way from the older to the newer, so a
/// display faster or slower than the fixed step still sees motion on every frame. Only drawing
/// reads it: the rules keep reading the transform, so traces stay the same.
///
/// An object moved by code after the last step (a per-frame follow) is drawn where it is; one
/// that came (back) into play, or jumped further than `maxStepDistance` in one step (a pooled
/// object placed anew), starts over from its new place instead of sweeping across the view.
class Interpolated : public Component {
public:
    /// A move longer than this in one physics step, world units, is a jump, not motion.
    float maxStepDistance = 2.0f;

    /// Where the drawing shows `transform`'s object, relative to its world position: the offset of
    /// the nearest `Interpolated` at or above it, or zero.
    static Vec2 DrawOffsetOf(const Transform& transform, float alpha);
    /// Records the pose of every running `Interpolated`; the world calls it after each physics
    /// step.
    static void RecordStepPoses();

    /// The offset to add to the object's world position when drawing at `alpha` (0 to 1).
    Vec2 DrawOffset(float alpha) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RecordStepPose();

    Vec2 m_previous;
    Vec2 m_current;

    inline static std::vector<Interpolated*> s_running;
};

} // namespace eng
