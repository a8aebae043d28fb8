/*
 * Gives the physics tests a running engine with a PhysicsWorld, builders for objects with
 * colliders and bodies, and a log of the contacts they receive. A test builds its scene, calls
 * Step and then reads the journal, which ContactLog components reach through a static pointer set
 * and cleared by the fixture. Pointer and step counter are shared by all logs, so one fixture at a
 * time can use them.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

/// Writes every contact its object receives into a shared journal, as
/// "<object>:<kind>:<other collider's object>@<step>".
struct ContactLog : engine::Component {
    // Null outside a fixture's lifetime, in which case Note writes nothing.
    static inline std::vector<std::string>* journal = nullptr;
    static inline int step = 0;
    // Copies of the collisions received, in order, for a test to examine after the step.
    std::vector<engine::Collision> collisions;

    void Note(const char* kind, engine::Collider& other) {
        if (journal) journal->push_back(gameObject().name() + ":" + kind + ":" + other.gameObject().name() + "@" +
                                        std::to_string(step));
    }
    void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("stay", other); }
    void OnCollisionEnter(engine::Collision& c) override {
        collisions.push_back(c);
        Note("collision", *c.collider);
    }
};

/// An engine with physics and helpers to build small scenes.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : world(engine.AddSystem<engine::PhysicsWorld>()) {
        ContactLog::journal = &journal;
        ContactLog::step = 0;
    }
    // Runs before the members are destroyed, so a callback during the engine's teardown finds no
    // journal.
    ~PhysicsTest() override { ContactLog::journal = nullptr; }

    /// Runs frames of exactly one physics step each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            // Counted before the frame runs, so contacts of the first step are logged as "@1".
            ++ContactLog::step;
            engine.RunFrame(0.02f);
        }
    }

    /// A new object at a local position.
    engine::GameObject* Object(const std::string& name, engine::Vector3 position = {},
                               engine::Transform* parent = nullptr) {
        auto* o = engine::GameObject::Create(name, parent);
        o->transform().SetLocalPosition(position);
        return o;
    }
    engine::BoxCollider* Box(engine::GameObject* o, engine::Vector3 size, bool trigger = false) {
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    engine::SphereCollider* Sphere(engine::GameObject* o, float radius, bool trigger = false) {
        auto* c = o->AddComponent<engine::SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    // Gravity is off unless asked for, so that a body keeps to the motion its test gives it.
    engine::Rigidbody* Body(engine::GameObject* o, bool gravity = false) {
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->useGravity = gravity;
        return rb;
    }
    ContactLog* Log(engine::GameObject* o) { return o->AddComponent<ContactLog>(); }

    // Counts the lines that start with the prefix. "Ball:enter:Wall" matches "Ball:enter:Wall@4",
    // but would match an object called "Wall2" as well.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (auto& line : journal) n += line.rfind(prefix, 0) == 0;
        return n;
    }

    // Declared before the engine and so destroyed after it. The world comes last because its
    // initializer needs the finished engine.
    std::vector<std::string> journal;
    engine::Engine engine;
    engine::PhysicsWorld& world;
};

}  // namespace physics_test
