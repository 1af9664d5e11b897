#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <atomic>
#include <cassert>

namespace eng {

GameObject::GameObject(World& world, std::string name)
    : m_world(world), m_transform(*this), m_name(std::move(name)) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still read the object.
    ForgetLookups();
    m_components.clear();
    ForgetLookups();
}

std::uint32_t GameObject::NextLookupType() {
    static std::atomic<std::uint32_t> next = 1;
    return next++;
}

void GameObject::KeepLookup(std::uint32_t type, std::uint64_t matches) const {
    m_keptLookups[m_nextKeptLookup] = {type, matches};
    m_nextKeptLookup = static_cast<std::uint8_t>((m_nextKeptLookup + 1) % kKeptLookups);
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < kLayerCount);
    if (layer >= 0 && layer < kLayerCount) {
        m_layer = layer;
    }
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform.Parent();
    // Only the direct parent's cached flag is read, so parents must be refreshed before their
    // children.
    const bool active = m_activeSelf && (!parent || parent->Owner().m_activeInHierarchy);
    if (active == m_activeInHierarchy) {
        return; // nothing below changes either
    }
    m_activeInHierarchy = active;
    for (const auto& component : m_components) {
        m_world.Relist(*component);
    }
    for (Transform* child : m_transform.Children()) {
        child->Owner().RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (active == m_activeSelf) {
        return;
    }
    const bool wasActive = ActiveInHierarchy();
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    const bool nowActive = ActiveInHierarchy();
    // Under an inactive parent the own flag changes but the effective state does not, so nothing
    // is propagated.
    if (wasActive != nowActive) {
        PropagateActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.m_owner = this;
    m_components.push_back(std::move(component));
    ForgetLookups();
    m_world.Register(added);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    const bool nowActive = ActiveInHierarchy();
    if (wasActiveInHierarchy != nowActive) {
        PropagateActivation(nowActive);
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    // Index loops: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component& component = *m_components[i];
        if (nowActive) {
            m_world.Enable(component);
        } else {
            m_world.Disable(component);
        }
    }
    // The children as they are now, should hooks re-parent some: noted on one stack shared by
    // the whole walk (read by index, since deeper levels grow it), so that activating a pooled
    // object allocates nothing once the stack has grown.
    thread_local std::vector<Transform*> noted;
    const std::size_t from = noted.size();
    noted.insert(noted.end(), m_transform.Children().begin(), m_transform.Children().end());
    const std::size_t to = noted.size();
    for (std::size_t i = from; i < to; ++i) {
        GameObject& child = noted[i]->Owner();
        if (child.m_activeSelf) {
            child.PropagateActivation(nowActive);
        }
    }
    noted.resize(from);
}

} // namespace eng
