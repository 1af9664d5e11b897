/*
 * Keeps one bit mask per layer that tells which layers it collides with, and answers Box2D's
 * contact filter and the kinematic pass from it.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include "engine/physics/Collider2D.h"

#include <box2d/b2_fixture.h>

#include <cassert>

namespace eng {

void LayerCollisionMatrix::Set(int a, int b, bool collide) {
    assert(IsValid(a) && IsValid(b));
    if (!IsValid(a) || !IsValid(b)) {
        return;
    }
    const auto setBit = [collide](std::uint32_t& mask, int layer) {
        const std::uint32_t bit = 1u << layer;
        mask = collide ? (mask | bit) : (mask & ~bit);
    };
    // Both directions are written to keep the matrix symmetric: for layers 1 and 3, bit 3 changes
    // in mask 1 and bit 1 in mask 3.
    setBit(m_masks[static_cast<std::size_t>(a)], b);
    setBit(m_masks[static_cast<std::size_t>(b)], a);
}

bool LayerCollisionMatrix::Collides(int a, int b) const {
    assert(IsValid(a) && IsValid(b));
    return IsValid(a) && IsValid(b) && (MaskOf(a) & (1u << b)) != 0;
}

std::uint32_t LayerCollisionMatrix::MaskOf(int layer) const {
    return IsValid(layer) ? m_masks[static_cast<std::size_t>(layer)] : 0u;
}

bool LayerCollisionMatrix::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = Collider2D::FromFixture(*fixtureA);
    const Collider2D* b = Collider2D::FromFixture(*fixtureB);
    // A fixture without a collider collides with nothing.
    return a && b && Collides(a->FilterLayer(), b->FilterLayer());
}

} // namespace eng
