#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/FrameDrawList.h"

namespace engine {

/// A perspective camera looking along its object's forward (+z) axis. Its
/// background colour is also the colour of the horizon fog, so far ground
/// melts into the sky.
class Camera : public Component {
public:
    float fieldOfView = 60;  ///< vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.53f, 0.81f, 0.98f, 1};
    bool fog = true;
    float fogStart = 40;  ///< metres from the camera
    float fogEnd = 110;
    /// The sky overhead, fading into the background colour at the horizon;
    /// a clear colour (the default) draws no sky, only the background.
    Color skyColor{0, 0, 0, 0};
    /// The top of the picture melts into the background colour over this
    /// share of its height, up to `hazeStrength` at the very top: a horizon
    /// for views that look down and never see the sky.
    float hazeHeight = 0;
    float hazeStrength = 0;
    /// Moves what is drawn, not the camera's object: the eye sits this far
    /// from the object, along the camera's own axes (framing, shake). The
    /// projections below see the moved eye, so what follows the picture
    /// stays on it.
    Vector3 viewOffset;

    static void Describe(Fields<Camera>& f);

    /// The camera tagged "MainCamera" if one is enabled, else the first
    /// enabled camera; null when there is none.
    static Camera* main();

    /// x and y in [0, 1] across the view from its bottom-left corner, z the
    /// distance in front of the camera (negative behind it).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// Like the viewport point, with x and y in screen pixels.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The world point at viewport (x, y), z metres in front of the camera.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    float aspect() const;

    /// The view and projection for a frame.
    CameraState State() const;

    void OnCreate() override;
    void OnDestroy() override;
    ~Camera() override;

private:
    void Unregister();
    static inline std::vector<Camera*> all_;
};

}  // namespace engine
