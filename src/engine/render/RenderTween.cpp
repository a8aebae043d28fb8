#include "engine/render/RenderTween.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace engine {

// The setters capture the raw component: the tween checks that its owner
// (that component) still exists before every apply. The material is reached
// through its renderer each time, so a material swapped meanwhile is never
// touched after it is gone.

Tweener RenderTween::MaterialColor(Renderer& renderer, Color to, float duration) {
    Material& material = renderer.material();
    return Tween::To(&renderer, [r = &renderer] { return r->material().color; },
                     [r = &renderer](Color c) { r->material().color = c; }, to, duration)
        .SetTarget(&material);
}

Tweener RenderTween::FieldOfView(Camera& camera, float to, float duration) {
    return Tween::To(&camera, [c = &camera] { return c->fieldOfView; },
                     [c = &camera](float f) { c->fieldOfView = f; }, to, duration)
        .SetTarget(&camera);
}

}  // namespace engine
