/*
 * Rebuilds the camera's view offset every late frame from the shake and the player's sideways
 * position.
 */
#include "game/effects/CameraFraming.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/effects/CameraShake.h"
#include "game/player/Player.h"

void CameraFraming::OnStart() {
    camera_ = gameObject().GetComponent<engine::Camera>();
    shake_ = gameObject().GetComponent<CameraShake>();
}

void CameraFraming::OnLateFrame() {
    if (!camera_) return;
    // Read in the late frame, after CameraShake::OnFrame has set it. A player 4 units to the right
    // then adds 1 to x.
    engine::Vector3 offset = shake_ ? shake_->offset() : engine::Vector3::zero();
    if (const Player* player = Player::instance)
        offset.x += (player->transform().position().x - transform().position().x) * FOLLOW;
    camera_->viewOffset = offset;
}
