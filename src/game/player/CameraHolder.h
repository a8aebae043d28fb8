#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
}

/// The camera rig. It fits the game camera (child 0 of the rig) to the
/// screen's width-to-height ratio so the corridor fills any portrait screen,
/// glides to a closer result view when a level is won or failed, and snaps
/// back to the fitted view at the next Init. Nothing here moves the rig
/// itself; a follower keeps it with the player.
///
/// The fitting curves were measured on real phones; the size factor also
/// enlarges the characters and projectiles on narrow screens.
class CameraHolder final : public engine::Component {
public:
    static constexpr float TWEEN_DURATION = 5;  ///< seconds of a result glide

    // The camera's height, distance (local z), downward tilt (degrees) and
    // vertical field of view (degrees) for an aspect ratio width / height.
    static float GetLocalPosYFromAspectRatio(float aspectRatio);
    static float GetLocalPosZFromAspectRatio(float aspectRatio);
    static float GetLocalRotXFromAspectRatio(float aspectRatio);
    static float GetFOVFromAspectRatio(float aspectRatio);
    /// How much larger characters and projectiles are drawn: 1 from about
    /// 0.8 upwards, more on narrower screens; it never shrinks anything.
    static float GetScaleMultiplierFromAspectRatio(float aspectRatio);
    /// The size factor of the current screen.
    static float ScreenScaleMultiplier();

    void OnCreate() override;
    void OnStart() override;

private:
    /// Puts the camera where the curves say for the current screen.
    void RearrangeCamera();
    void OnInit();
    void OnFail();
    void OnWin();
    /// The four moves a result view shares; `height` and `tiltX` differ.
    void GlideTo(float height, float tiltX);

    engine::Ref<engine::Camera> cam;
    engine::Vector3 initialCameraLocalPosition;
    engine::Vector3 initialCameraLocalRotation;
    float initialCameraFOV = 0;
};
