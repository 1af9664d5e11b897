/*
 * Runs the recipe, then replays the recorded modifiers in the order they were added, so a later
 * change overrides an earlier one. The prototype is the same build, parked under the world's
 * inactive holder.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

void Template::AddModifier(Modifier modifier) {
    if (GameObject* prototype = m_prototype.Get()) {
        modifier(*prototype);
    }
    m_modifiers.push_back(std::move(modifier));
}

GameObject& Template::Build(World& world) const {
    GameObject& root = m_recipe(world);
    for (const Modifier& modifier : m_modifiers) {
        modifier(root);
    }
    return root;
}

GameObject* Template::Prototype(World& world) const {
    // One prototype is remembered at a time; asking with a different world builds another there
    // and remembers that one instead.
    if (m_prototypeWorld == &world && m_prototype) {
        return m_prototype.Get();
    }
    // Built under the world's inactive holder, so none of its components ever wakes.
    GameObject& holder = world.TemplateHolder();
    GameObject* built = nullptr;
    world.Build([&] {
        built = &Build(world);
        built->GetTransform().SetParent(&holder.GetTransform(), false);
    });
    m_prototypeWorld = &world;
    m_prototype = built;
    return built;
}

} // namespace eng
