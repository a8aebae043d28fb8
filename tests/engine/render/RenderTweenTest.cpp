/*
 * Runs tweens on a material's colour and a camera's field of view, then ends them by kill, by
 * completion and by destroying their owner.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

using namespace engine;

TEST(RenderTween, MaterialColourAndFieldOfViewMoveAndStopByTheirTargets) {
    Engine engine;
    engine.AddSystem<TweenSystem>();
    auto* renderer = GameObject::Create("enemy")->AddComponent<MeshRenderer>();
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->fieldOfView = 50;

    RenderTween::MaterialColor(*renderer, Color(0.867f, 0.867f, 0.867f, 1), 0.2f).SetEase(Ease::Linear);
    RenderTween::FieldOfView(*camera, 60, 1).SetEase(Ease::Linear);
    for (int i = 0; i < 5; ++i) engine.RunFrame(0.02f);
    // Five frames of 0.02 s make 0.1 s: half of the colour's 0.2 s, giving 0.9335, and a tenth of
    // the camera's second, giving 51.
    EXPECT_NEAR(renderer->material().color.r, 1 - 0.133f / 2, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 51, 1e-3f);

    // The colour tween is registered under the material's address, not the renderer's. Passing
    // true finishes a tween at its end value before removing it.
    EXPECT_EQ(Tween::Kill(&renderer->material()), 1);
    EXPECT_EQ(Tween::Kill(camera, true), 1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);

    RenderTween::MaterialColor(*renderer, Color::red(), 1);
    Destroy(&renderer->gameObject());
    engine.RunFrame(0.02f);
    engine.RunFrame(0.02f);
    EXPECT_EQ(Tween::RunningCount(), 0u) << "the tween ends with its renderer";
}

}  // namespace
