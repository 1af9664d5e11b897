#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/pooling/Pooler.h"

namespace Torvik::Cistern {

/// A handle to one pooled object that remembers the object's pool marker. A hand-out walks the
/// whole list, pooled objects of every key included, and looking the marker up among each one's
/// components at every step made that walk cost more than the rest of a frame.
class PooledObject : public eng::Ref<eng::GameObject> {
public:
    /// Not explicit: the lists are filled with plain objects and handles.
    PooledObject(eng::GameObject& object) : Ref(object), m_marker(object.GetComponent<Pooler>()) {}
    PooledObject(const eng::Ref<eng::GameObject>& object) : Ref(object) {
        if (eng::GameObject* target = object.Get()) {
            m_marker = target->GetComponent<Pooler>();
        }
    }

    /// The first pool marker of `object` (this handle's live target), or null. The remembered one
    /// holds while it lives: a marker added later comes after it. Without one, or once it is
    /// destroyed, the object's components are searched again.
    const Pooler* MarkerOf(const eng::GameObject& object) {
        if (const Pooler* marker = m_marker.Get()) {
            return marker;
        }
        m_marker = object.GetComponent<Pooler>();
        return m_marker.Get();
    }

private:
    eng::Ref<Pooler> m_marker;
};

} // namespace Torvik::Cistern
