#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Component;
class World;

/// A scene object: a name, a tag, a layer, an active flag, a transform and a list of components.
/// Scene objects are made by the world (`World::CreateObject`, `World::Instantiate`) and destroyed
/// with `World::Destroy`, which takes effect at the end of the frame. Reach one across frames
/// through `Ref<GameObject>`.
class GameObject final : public Object {
public:
    static constexpr int kLayerCount = 32;

    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& GetWorld() const { return m_world; }
    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    /// Exact, case-sensitive comparison with the object's tag.
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    /// The layer, 0–31; physics filters and ray casts select by it.
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    /// The object's own active flag.
    bool ActiveSelf() const { return m_activeSelf; }
    /// Whether the object takes part in the frame: it and every parent are active.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Switches the own flag; components of every object whose in-hierarchy state changes are
    /// enabled (first woken if they never were) or disabled, at once.
    void SetActive(bool active);

    /// Adds a component, built from `args`. On an object that takes part in the frame the
    /// component wakes (`Awake`, then `OnEnable`) before this returns, unless the object is still
    /// being built by a template or scene, in which case it wakes with the rest of the build.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    /// The first component of type T on this object, or null. For component types the answer is
    /// kept until the object's list of components changes (see `MatchesOf`).
    template <class T> T* GetComponent() const {
        if constexpr (std::is_base_of_v<Component, T>) {
            if (const std::uint64_t matches = MatchesOf<T>(); matches != kMatchesUnknown) {
                return matches ? static_cast<T*>(m_components[std::countr_zero(matches)].get()) : nullptr;
            }
        }
        for (const auto& component : m_components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    /// The first component of type T on this object or below it, depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : m_transform.Children()) {
            if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    /// The first component of type T on this object or above it.
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->Parent()) {
            if (T* found = t->Owner().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    /// Every component of type T on this object, and with `recursive` below it too.
    template <class T> std::vector<T*> GetComponents(bool recursive = false) const {
        std::vector<T*> found;
        CollectComponents(found, recursive);
        return found;
    }
    /// The same into a list the caller keeps, so that a walk made often allocates nothing.
    template <class T> void GetComponents(std::vector<T*>& into, bool recursive = false) const {
        into.clear();
        CollectComponents(into, recursive);
    }
    /// Calls `visit` with every component of type T on this object, in order, without gathering
    /// them into a list.
    template <class T, class Visit> void ForEachComponent(Visit&& visit) const {
        static_assert(std::is_base_of_v<Component, T>);
        std::uint64_t matches = MatchesOf<T>();
        if (matches == kMatchesUnknown) {
            for (std::size_t i = 0; i < m_components.size(); ++i) {
                if (auto* match = dynamic_cast<T*>(m_components[i].get())) {
                    visit(*match);
                }
            }
            return;
        }
        for (; matches; matches &= matches - 1) {
            visit(static_cast<T&>(*m_components[std::countr_zero(matches)]));
        }
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    /// True once `World::Destroy` has been asked for this object or a parent; the object is
    /// still usable until the end of the frame.
    bool IsDestroying() const { return m_destroying; }
    /// True for objects that persist across scene loads (set on the root of a hierarchy).
    bool PersistsAcrossLoads() const { return m_persistent; }

private:
    friend class World;
    friend class Transform;

    template <class T> void CollectComponents(std::vector<T*>& found, bool recursive) const {
        std::uint64_t matches = kMatchesUnknown;
        if constexpr (std::is_base_of_v<Component, T>) {
            matches = MatchesOf<T>();
        }
        if (matches != kMatchesUnknown) {
            for (; matches; matches &= matches - 1) {
                found.push_back(static_cast<T*>(m_components[std::countr_zero(matches)].get()));
            }
        } else {
            for (const auto& component : m_components) {
                if (auto* match = dynamic_cast<T*>(component.get())) {
                    found.push_back(match);
                }
            }
        }
        if (recursive) {
            for (Transform* child : m_transform.Children()) {
                child->Owner().CollectComponents(found, true);
            }
        }
    }

    // Which components are of a searched type, as a bit per place in the list, for the last few
    // types searched: found by `dynamic_cast` once, then kept until the list changes, so that a
    // lookup made at every step (physics following a moved transform, a collider finding its
    // body) costs no type walk.
    static constexpr std::uint64_t kMatchesUnknown = ~std::uint64_t{0};
    static constexpr std::size_t kKeptLookups = 4;
    struct KeptLookup {
        std::uint32_t type = 0; // 0: free
        std::uint64_t matches = 0;
    };
    /// A small number of its own for every component type that is looked up, from 1.
    static std::uint32_t NextLookupType();
    template <class T> static std::uint32_t LookupType() {
        static const std::uint32_t type = NextLookupType();
        return type;
    }
    /// The places of T's components, or `kMatchesUnknown` on an object with more components than
    /// bits (those are searched each time).
    template <class T> std::uint64_t MatchesOf() const {
        const std::uint32_t type = LookupType<T>();
        for (const KeptLookup& kept : m_keptLookups) {
            if (kept.type == type) {
                return kept.matches;
            }
        }
        if (m_components.size() >= 64) {
            return kMatchesUnknown;
        }
        std::uint64_t matches = 0;
        for (std::size_t i = 0; i < m_components.size(); ++i) {
            if (dynamic_cast<T*>(m_components[i].get())) {
                matches |= std::uint64_t{1} << i;
            }
        }
        KeepLookup(type, matches);
        return matches;
    }
    void KeepLookup(std::uint32_t type, std::uint64_t matches) const;
    /// After any change to the list of components.
    void ForgetLookups() const { m_keptLookups = {}; }

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged(bool wasActiveInHierarchy);
    /// Brings the in-hierarchy flag of this object and everything under it up to date with the
    /// own flags, and the world's lists of running components with it; no hook runs.
    void RefreshActiveInHierarchy();
    void PropagateActivation(bool nowActive);

    World& m_world;
    Transform m_transform;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    /// Kept equal to "it and every parent are active" whenever a flag or a parent changes.
    bool m_activeInHierarchy = true;
    bool m_destroying = false;
    bool m_persistent = false;
    bool m_retired = false;
    std::vector<std::unique_ptr<Component>> m_components;
    mutable std::array<KeptLookup, kKeptLookups> m_keptLookups{};
    mutable std::uint8_t m_nextKeptLookup = 0;
};

} // namespace eng
