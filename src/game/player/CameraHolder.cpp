/*
 * Fits the camera by putting the screen's aspect ratio into fixed curves, and moves it on the
 * game's events. OnCreate finds and fits the camera and stores that pose; winning or failing
 * starts a glide away from it, and OnInit stops the glide, restores the pose and fits again.
 * Without a camera on the first child the event handlers return early.
 */
#include "game/player/CameraHolder.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/framework/GameEvents.h"
#include "game/player/Player.h"

using engine::Ease;
using engine::Tween;
using engine::Vector3;

// At a ratio of 0.5 this gives about 51.0.
float CameraHolder::GetLocalPosYFromAspectRatio(float a) {
    return 296.83f * a * a * a - 230.303f * a * a - 170.202f * a + 156.578f;
}

// At 0.5 this gives about -18.4; the negative sign puts the camera behind the rig's origin.
float CameraHolder::GetLocalPosZFromAspectRatio(float a) {
    return 28.922f * a * a * a - 0.718f * a * a - 10.322f * a - 16.626f;
}

float CameraHolder::GetLocalRotXFromAspectRatio(float a) {
    return 160.019f * a * a * a - 139.692f * a * a - 47.354f * a + 95.356f;
}

float CameraHolder::GetFOVFromAspectRatio(float a) { return 40.584f * a + 27.437f; }

// At 0.5 the line gives 1.245; it falls to 1 near 0.802, and from there max holds it.
float CameraHolder::GetScaleMultiplierFromAspectRatio(float a) { return std::max(1.0f, 1.651f - 0.812f * a); }

float CameraHolder::ScreenScaleMultiplier() {
    return GetScaleMultiplierFromAspectRatio(static_cast<float>(engine::Screen::width()) /
                                             static_cast<float>(engine::Screen::height()));
}

void CameraHolder::OnCreate() {
    engine::Transform* child = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    cam = child ? child->gameObject().GetComponent<engine::Camera>() : nullptr;
    if (!cam) {
        engine::Debug::LogError("CameraHolder '" + gameObject().name() + "' needs a camera on its first child");
        return;
    }
    // The fit comes before the pose is stored, so the stored values are the fitted ones.
    RearrangeCamera();
    engine::Transform& t = cam->transform();
    initialCameraLocalPosition = t.localPosition();
    initialCameraLocalRotation = t.localEulerAngles();
    initialCameraFOV = cam->fieldOfView;
}

void CameraHolder::OnStart() {
    if (auto* events = Framework::GameEvents::instance) {
        events->OnInit.Subscribe(this, &CameraHolder::OnInit);
        events->OnFail.Subscribe(this, &CameraHolder::OnFail);
        events->OnWin.Subscribe(this, &CameraHolder::OnWin);
    }
}

void CameraHolder::RearrangeCamera() {
    float a = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    engine::Transform& t = cam->transform();
    Vector3 p = t.localPosition();
    // The x position and the y and z angles aren't fitted; they keep the values they have.
    t.SetLocalPosition({p.x, GetLocalPosYFromAspectRatio(a), GetLocalPosZFromAspectRatio(a)});
    Vector3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({GetLocalRotXFromAspectRatio(a), e.y, e.z});
    cam->fieldOfView = GetFOVFromAspectRatio(a);
}

void CameraHolder::OnInit() {
    if (!cam) return;
    engine::Transform& t = cam->transform();
    // A glide still running would go on pulling the camera away after the reset. Its moves belong
    // to the transform and the field of view to the camera, so both targets are killed.
    Tween::Kill(&t);
    Tween::Kill(cam.get());
    // This brings back x and the y and z angles, which a glide may have changed and
    // RearrangeCamera leaves alone. The fit that follows allows for a screen size that has changed
    // since creation.
    t.SetLocalPosition(initialCameraLocalPosition);
    t.SetLocalEulerAngles(initialCameraLocalRotation);
    cam->fieldOfView = initialCameraFOV;
    RearrangeCamera();
}

void CameraHolder::GlideTo(float height, float tiltX) {
    engine::Transform& t = cam->transform();
    // This is a world position, unlike the local moves below. The player's x is read once, as the
    // glide starts; without a player the camera keeps its x.
    if (Player::instance) Tween::MoveX(t, Player::instance->transform().position().x, TWEEN_DURATION).SetEase(Ease::InOutSine);
    Tween::LocalMoveY(t, height, TWEEN_DURATION).SetEase(Ease::InOutSine);
    Tween::LocalMoveZ(t, -8, TWEEN_DURATION).SetEase(Ease::InOutSine);
    Tween::LocalRotate(t, {tiltX, 0, 0}, TWEEN_DURATION).SetEase(Ease::InOutSine);
}

void CameraHolder::OnFail() {
    if (!cam) return;
    GlideTo(18.5f, 67.5f);
}

void CameraHolder::OnWin() {
    if (!cam) return;
    GlideTo(9, 37.5f);
    engine::Camera* camera = cam.get();
    // The field of view has no ready-made move here, so it is read and written through lambdas.
    // Naming the camera as the target is what lets OnInit's Kill find this tween.
    Tween::To(
        camera, [camera] { return camera->fieldOfView; }, [camera](float v) { camera->fieldOfView = v; }, 60,
        TWEEN_DURATION)
        .SetTarget(camera);
}
