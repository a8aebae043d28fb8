#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}
class CameraShake;

/// Keeps the character clear of the screen's edges: the drawn view leans
/// towards the side the player has steered to, so at the corridor's edge
/// the character still stands well inside the picture. It moves only what
/// the Camera on its object shows (with the shake of a CameraShake beside
/// it), not the camera's object, which the camera rig drives.
class CameraFraming final : public engine::Component {
public:
    /// The share of the player's sideways distance from the camera that the
    /// view follows.
    static constexpr float FOLLOW = 0.25f;

    void OnStart() override;
    void OnLateFrame() override;

private:
    engine::Ref<engine::Camera> camera_;
    engine::Ref<CameraShake> shake_;
};
