#include "game/devtools/TestMissle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void TestMissle::SetDirection(engine::Vector3 value) {
    float length = value.magnitude();
    direction = length > 0.00001f ? value / length : engine::Vector3::zero();
}

void TestMissle::OnStart() { engine::Destroy(this, LIFETIME); }

void TestMissle::OnFrame() {
    // Along the missile's own axes: the world's, as it is made unturned.
    engine::Transform& t = transform();
    t.SetPosition(t.position() + t.TransformDirection(direction * forwardSpeed * engine::Time::deltaTime()));
}
