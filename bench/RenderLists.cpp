// CPU cost of building a frame's draw lists: the stand-in characters with
// their blob shadows, projectiles with trails, and the HUD canvas. Two crowd
// sizes run side by side; the draw-call counter shows the GL draws the list
// needs, which stays flat while the instances grow tenfold.
#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

GameObject* UiElement(Transform& parent, Vector2 position, Vector2 size) {
    auto* object = GameObject::Create("Element", &parent);
    auto* rect = object->AddComponent<ui::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

/// The game's view: the camera above and behind the player, a light, the
/// ground strip, the crowd walking towards the player, bullets flying ahead
/// and the HUD (level label, XP bar, three power-up cards).
void BuildScene(int characters, int projectiles, std::vector<Transform*>& bullets) {
    auto* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->transform().SetPosition({0, 16, -9});
    camera->transform().SetEulerAngles({53, 0, 0});
    GameObject::Create("Light")->AddComponent<Light>()->transform().SetEulerAngles({50, 30, 0});
    auto* ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    ground->transform().SetPosition({0, -0.5f, 100});
    ground->transform().SetLocalScale({22, 1, 300});

    auto* enemies = GameObject::Create("Enemies");
    for (int i = 0; i < characters; ++i) {
        auto* enemy = GameObject::Create("Enemy", &enemies->transform());
        enemy->transform().SetPosition({float(i % 10) * 2 - 9, 0, 8.0f + float(i / 10) * 0.6f});
        enemy->transform().SetEulerAngles({0, 180, 0});
        auto* animator = enemy->AddComponent<Animator>();
        animator->SetTrigger("Walk");
        animator->SetFloat("Offset", float(i) * 0.37f);
        auto* model = GameObject::Create("Model", &enemy->transform());
        model->AddComponent<SkinnedMeshRenderer>()->material().color = {0.95f, 0.25f, 0.3f, 1};
        auto* shadow = GameObject::Create("Shadow", &enemy->transform());
        shadow->transform().SetLocalEulerAngles({90, 0, 0});
        shadow->transform().SetLocalScale({1.6f, 1.6f, 1});
        shadow->AddComponent<SpriteRenderer>()->SetColor({0, 0, 0, 0.35f});
    }
    auto* container = GameObject::Create("Projectiles");
    for (int i = 0; i < projectiles; ++i) {
        auto* bullet = GameObject::Create("Bullet", &container->transform());
        bullet->transform().SetPosition({float(i % 20) - 10, 1, float(i / 20) * 1.5f});
        bullet->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
        bullet->AddComponent<MeshRenderer>()->mesh = Mesh::Primitive::Sphere;
        bullet->AddComponent<TrailRenderer>();
        bullets.push_back(&bullet->transform());
    }

    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto* level = UiElement(canvas->transform(), {0, 800}, {800, 150})->AddComponent<ui::Text>();
    level->text = "LEVEL 12";
    level->fontSize = 100;
    auto* bar = UiElement(canvas->transform(), {0, 650}, {800, 50});
    bar->AddComponent<ui::Image>()->sprite.shape = ui::SpriteShape::Bar;
    auto* fill = UiElement(bar->transform(), {}, {});
    fill->GetComponent<ui::RectTransform>()->anchorMax = {1, 1};
    fill->GetComponent<ui::RectTransform>()->anchorMin = {0, 0};
    fill->AddComponent<ui::Image>()->color = {0.3f, 0.9f, 0.3f, 1};
    bar->AddComponent<ui::Slider>()->SetValue(0.6f);
    for (int i = 0; i < 3; ++i) {
        auto* card = UiElement(canvas->transform(), {-330.0f + float(i) * 330, 0}, {300, 450});
        card->AddComponent<ui::Image>()->sprite.shape = ui::SpriteShape::RoundedRect;
        auto* label = UiElement(card->transform(), {0, -130}, {280, 150})->AddComponent<ui::Text>();
        label->text = "FIRE RATE +10%";
        label->fontSize = 48;
    }
}

void BM_BuildDrawLists(benchmark::State& state) {
    Debug::SetQuiet(true);
    const int characters = int(state.range(0)), projectiles = int(state.range(1));
    Engine engine;
    auto& render = engine.AddSystem<RenderSystem>(nullptr);
    std::vector<Transform*> bullets;
    BuildScene(characters, projectiles, bullets);
    // Some frames of flight, so every trail has its ribbon.
    for (int frame = 0; frame < 15; ++frame) {
        for (Transform* b : bullets) b->Translate({0, 0, 0.5f});
        engine.RunFrame(1.0f / 60);
        render.BuildDrawList();
    }
    for (auto _ : state) {
        const FrameDrawList& list = render.BuildDrawList();
        benchmark::DoNotOptimize(list.InstanceCount());
    }
    const FrameDrawList& list = render.BuildDrawList();
    state.counters["drawCalls"] = list.DrawCallCount();
    state.counters["instances"] = double(list.InstanceCount());
    state.counters["trailVertices"] = double(list.trailVertices().size());
    state.counters["canvasVertices"] = double(list.canvas().vertices().size());
    state.SetLabel(std::to_string(characters) + " characters, " + std::to_string(projectiles) + " projectiles, HUD");
}

}  // namespace

BENCHMARK(BM_BuildDrawLists)->Args({100, 500})->Args({1000, 500})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
