/*
 * Collects key and pointer changes in two queues and turns them into frame state in one place,
 * `OnFrameBegin`. The inject calls and `ReleaseAll` append to the queues; only acceleration and
 * the last pointer positions are written at once. `OnFrameBegin` replays the queues in arrival
 * order, keys first, then pointers through `ApplyPointer`.
 */
#include "engine/input/Input.h"

#include <cassert>

namespace eng {

float Input::GetAxisRaw(const std::string& axis) const {
    if (axis != "Horizontal") {
        assert(!"unknown input axis");
        return 0.0f;
    }
    const bool left = GetKey(Key::Left) || GetKey(Key::A);
    const bool right = GetKey(Key::Right) || GetKey(Key::D);
    return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
}

bool Input::IsPointerDown(int pointerId) const {
    return pointerId >= 0 && pointerId < kMaxPointers && m_pointerDown[static_cast<std::size_t>(pointerId)];
}

void Input::InjectKey(Key key, bool down) {
    assert(key < Key::Count);
    if (key < Key::Count) {
        m_queuedKeys.push_back({key, down});
    }
}

void Input::InjectPointer(PointerEvent event) {
    if (event.pointerId >= 0 && event.pointerId < kMaxPointers) {
        // Recorded on queueing rather than on applying, so that a `ReleaseAll` before the next
        // frame places its up at the newest position.
        m_lastPosition[static_cast<std::size_t>(event.pointerId)] = event.position;
        m_queuedPointers.push_back(event);
    }
}

void Input::InjectAcceleration(float x, bool hasSensor) {
    m_hasAccelerometer = hasSensor;
    m_accelerationX = hasSensor ? x : 0.0f;
}

void Input::RequestAccelerometer() const {
    if (m_accelerometerRequest) {
        m_accelerometerRequest();
    }
}

void Input::ReleaseAll() {
    // Covers keys that `m_held` shows as up too, because a down may still be waiting in the queue;
    // the later up then wins.
    for (std::size_t i = 0; i < m_held.size(); ++i) {
        m_queuedKeys.push_back({static_cast<Key>(i), false});
    }
    // Ups for pointers that are not down (even after the queue) are dropped when applied.
    for (int id = 0; id < kMaxPointers; ++id) {
        m_queuedPointers.push_back(
            {PointerEvent::Kind::Up, id, m_lastPosition[static_cast<std::size_t>(id)]});
    }
}

void Input::OnFrameBegin(World& world) {
    (void)world;
    m_pressedThisFrame.fill(false);
    for (const KeyChange& change : m_queuedKeys) {
        const std::size_t index = Index(change.key);
        // Only a change from up to down makes an edge. A down and an up queued together leave the
        // key pressed this frame but not held.
        if (change.down && !m_held[index]) {
            m_pressedThisFrame[index] = true;
        }
        m_held[index] = change.down;
    }
    m_queuedKeys.clear();

    m_pointerEvents.clear();
    for (const PointerEvent& event : m_queuedPointers) {
        ApplyPointer(event);
    }
    m_queuedPointers.clear();
}

// Indexes without a range check: `InjectPointer` and `ReleaseAll` queue only ids from 0 to
// `kMaxPointers` - 1. A move leaves the down state alone and is listed even when the pointer is
// up.
void Input::ApplyPointer(const PointerEvent& event) {
    bool& down = m_pointerDown[static_cast<std::size_t>(event.pointerId)];
    if (event.kind == PointerEvent::Kind::Up && !down) {
        return; // an up without a down (a release queued twice) would confuse buttons
    }
    if (event.kind != PointerEvent::Kind::Move) {
        down = event.kind == PointerEvent::Kind::Down;
    }
    m_pointerEvents.push_back(event);
}

} // namespace eng
