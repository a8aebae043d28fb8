#include "game/player/PlayerCollisionDetection.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/player/Player.h"

namespace {

bool IsHarmful(const engine::GameObject& object) {
    return object.CompareTag("Enemy") || object.CompareTag("EnemyProjectile");
}

void Hit() {
    if (Player::instance) Player::instance->DecreaseHP(1);
}

}  // namespace

void PlayerCollisionDetection::OnTriggerEnter(engine::Collider& other) {
    // Enemies may carry their tag on the collider's object or on their body's.
    if (IsHarmful(other.gameObject()) || IsHarmful(other.bodyObject())) Hit();
}

void PlayerCollisionDetection::OnCollisionEnter(engine::Collision& collision) {
    if (collision.gameObject && IsHarmful(*collision.gameObject)) Hit();
}
