#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class World;

/// An object template: a recipe that builds a tree of scene objects, plus the changes code has
/// written into it since. `World::Instantiate` makes a copy; `Prototype` gives a copy for
/// inspection that never takes part in the frame (its components never wake).
class Template {
public:
    /// Builds the tree in `world` and returns its root. Called inside a world build, so the new
    /// components wake only when the whole tree exists.
    using Recipe = std::function<GameObject&(World& world)>;
    using Modifier = std::function<void(GameObject& root)>;

    Template(std::string name, Recipe recipe) : m_name(std::move(name)), m_recipe(std::move(recipe)) {}

    const std::string& Name() const { return m_name; }

    /// Writes a change into the template: it applies to the prototype and to every later copy.
    void AddModifier(Modifier modifier);
    /// The inspection copy in `world`, built on first use.
    GameObject* Prototype(World& world) const;

private:
    friend class World;
    GameObject& Build(World& world) const;

    std::string m_name;
    Recipe m_recipe;
    std::vector<Modifier> m_modifiers;
    mutable World* m_prototypeWorld = nullptr;
    mutable Ref<GameObject> m_prototype;
};

using TemplatePtr = std::shared_ptr<Template>;

/// Shorthand for a shared template.
inline TemplatePtr MakeTemplate(std::string name, Template::Recipe recipe) {
    return std::make_shared<Template>(std::move(name), std::move(recipe));
}

} // namespace eng
