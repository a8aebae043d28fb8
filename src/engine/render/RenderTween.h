#pragma once

#include "engine/core/Color.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Camera;
class Renderer;

/// Tweens of rendering values (see engine::Tween for what every tween does).
class RenderTween {
public:
    /// The colour of the renderer's own material. The material is the target
    /// (Tween::Kill(&renderer.material()) stops it); the tween ends with the
    /// renderer.
    static Tweener MaterialColor(Renderer& renderer, Color to, float duration);
    /// The camera's vertical field of view, in degrees; the camera is owner
    /// and target.
    static Tweener FieldOfView(Camera& camera, float to, float duration);
};

}  // namespace engine
