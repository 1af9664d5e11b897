#pragma once

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eng::test {

using Journal = std::vector<std::string>;

/// Notes every contact hook as "enter:other", "exit:other" or "hit:other" (object names).
class ContactLog : public Component {
public:
    Journal entries;
    /// Also receives every note, when set; it may outlive this component.
    Journal* copyTo = nullptr;
    Collision2D lastCollision;
    /// Runs inside the hooks, after the note.
    std::function<void(Collider2D& other)> onTriggerEnter;

protected:
    void OnTriggerEnter2D(Collider2D& other) override {
        Note("enter:" + other.Owner().Name());
        if (onTriggerEnter) {
            onTriggerEnter(other);
        }
    }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit:" + other.Owner().Name()); }
    void OnCollisionEnter2D(const Collision2D& collision) override {
        Note("hit:" + collision.gameObject->Name());
        lastCollision = collision;
    }

private:
    void Note(const std::string& entry) {
        entries.push_back(entry);
        if (copyTo) {
            copyTo->push_back(entry);
        }
    }
};

/// What the contact log of `object` heard.
inline const Journal& LogOf(const GameObject& object) {
    return object.GetComponent<ContactLog>()->entries;
}

/// The name of the collider's object, or "none".
inline std::string NameOf(const Collider2D* collider) {
    return collider ? collider->Owner().Name() : "none";
}

/// A world with physics, stepped one fixed step at a time.
class PhysicsScene : public ::testing::Test {
protected:
    World world;
    PhysicsWorld& physics = world.AddService<PhysicsWorld>();

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            world.RunFrame(Time::kFixedDeltaTime);
        }
    }
    /// An object at `position` with a box collider and a contact log.
    GameObject& Box(const std::string& name, Vec2 position, Vec2 size = Vec2::One(), bool trigger = false) {
        GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider2D>(size).SetTrigger(trigger);
        object.AddComponent<ContactLog>();
        return object;
    }
    /// Adds a body; a dynamic one here floats unless `gravityScale` says otherwise.
    static Rigidbody2D& AddBody(GameObject& object, RigidbodyType2D type, Vec2 velocity = {},
                                float gravityScale = 0.0f) {
        auto& body = object.AddComponent<Rigidbody2D>(type);
        body.SetGravityScale(gravityScale);
        body.SetVelocity(velocity);
        return body;
    }
};

} // namespace eng::test
