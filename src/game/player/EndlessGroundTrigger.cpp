/*
 * Forwards a Player-tagged collider's entry to the current ground row; other colliders, or having
 * no row, change nothing.
 */
#include "game/player/EndlessGroundTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/EndlessGround.h"

void EndlessGroundTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (auto* ground = EndlessGround::instance) ground->ShiftLastGround();
}
