#include "game/devtools/TestPhysicsCast.h"

#include "engine/core/Color.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/enemies/Enemy.h"

void TestPhysicsCast::Describe(engine::Fields<TestPhysicsCast>& f) {
    f.Field("castType", &TestPhysicsCast::castType)
        .Field("positionOffset", &TestPhysicsCast::positionOffset)
        .Field("radius", &TestPhysicsCast::radius)
        .Field("width", &TestPhysicsCast::width)
        .Field("height", &TestPhysicsCast::height)
        .Field("depth", &TestPhysicsCast::depth);
}

namespace {
/// The renderer that shows an enemy: its first mesh renderer, else its first skinned one.
engine::Renderer* BodyRenderer(const engine::GameObject& object) {
    if (auto* mesh = object.GetComponentInChildren<engine::MeshRenderer>()) return mesh;
    return object.GetComponentInChildren<engine::SkinnedMeshRenderer>();
}

void Paint(const engine::GameObject& object, engine::Color color) {
    if (auto* renderer = BodyRenderer(object)) renderer->material().color = color;
}

/// The object a query reports for a collider: the one that carries its rigid body, else its own.
engine::GameObject& HitObject(const engine::Collider& collider) {
    engine::Rigidbody* body = collider.attachedRigidbody();
    return body ? body->gameObject() : collider.gameObject();
}
}  // namespace

void TestPhysicsCast::OnFrame() {
    if (auto* enemies = engine::GameObject::Find("Enemies"))
        for (int i = 0; i < enemies->transform().childCount(); ++i)
            Paint(enemies->transform().GetChild(i)->gameObject(), {1, 0, 0, 1});

    engine::Vector3 centre = transform().position() + positionOffset;
    hits.clear();
    switch (castType) {
        case CastType::SphereCast: engine::Physics::OverlapSphere(centre, radius, hits); break;
        // The box's depth spans y and its height z.
        case CastType::BoxCast: engine::Physics::OverlapBox(centre, {width / 2, depth / 2, height / 2}, hits); break;
    }
    for (engine::Collider* hit : hits)
        if (auto* enemy = HitObject(*hit).GetComponent<Enemy>()) Paint(enemy->gameObject(), {0, 1, 0, 1});
}
