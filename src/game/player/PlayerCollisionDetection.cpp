/*
 * Both physics callbacks end in HitBy, which sorts the touched object by its tag, notes what hit
 * and which enemy was behind it, and then takes one hit point; an object with neither tag changes
 * nothing.
 */
#include "game/player/PlayerCollisionDetection.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/player/Harmful.h"
#include "game/player/Player.h"

void PlayerCollisionDetection::HitBy(const engine::GameObject& object, const engine::GameObject& body) {
    if (object.CompareTag("Enemy")) {
        lastHit = {"contact", body.name()};  // the enemy's own object, not its collider's
    } else if (object.CompareTag("EnemyProjectile")) {
        const auto* bullet = object.GetComponent<Harmful>();
        lastHit = {"bullet", bullet ? bullet->FromEnemy() : ""};
    } else {
        return;
    }
    // lastHit is already written here, so code that DecreaseHP sets off reads this hit and not the
    // one before.
    if (Player::instance) Player::instance->DecreaseHP(1);
}

void PlayerCollisionDetection::OnTriggerEnter(engine::Collider& other) {
    // Enemies may carry their tag on the collider's object or on their body's.
    const engine::GameObject& object = other.gameObject();
    const bool harmful = object.CompareTag("Enemy") || object.CompareTag("EnemyProjectile");
    HitBy(harmful ? object : other.bodyObject(), other.bodyObject());
}

void PlayerCollisionDetection::OnCollisionEnter(engine::Collision& collision) {
    if (collision.gameObject) HitBy(*collision.gameObject, *collision.gameObject);
}
