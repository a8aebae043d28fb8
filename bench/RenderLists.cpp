// CPU cost of building a frame's draw lists: the stand-in characters with
// their blob shadows, projectiles with trails, and the HUD canvas. Two crowd
// sizes run side by side; the draw-call counter shows the GL draws the list
// needs, which stays flat while the instances grow tenfold. The same scenes
// run again with what the game adds to be seen: a blob shadow under every
// character, a tenth of the crowd bursting with sparks, glows, debris, rings
// and damage numbers, glowing shots, road decor, lightning and a sky.
#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Decor.h"
#include "engine/render/Effects.h"
#include "engine/render/Glow.h"
#include "engine/render/Light.h"
#include "engine/render/LightningBolt.h"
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

/// What the game shows beside the crowd: shadows, shots' glows, road decor,
/// lightning, the sky; returns the effects that the hits and deaths use.
Effects* AddWhatIsSeen(const std::vector<Transform*>& bullets) {
    Camera::main()->skyColor = {0.3f, 0.55f, 0.95f, 1};
    Transform& crowd = GameObject::Find("Enemies")->transform();
    for (int i = 0; i < crowd.childCount(); ++i) crowd.GetChild(i)->gameObject().AddComponent<BlobShadow>();
    for (Transform* b : bullets) b->gameObject().AddComponent<Glow>();
    auto* decor = GameObject::Create("Tile");
    Decor::Part post{Mesh::Primitive::Box, {11, 0.02f, 0}, {}, {0.4f, 0.05f, 2}, Color::white(), true, 30, {0, 0, 5}};
    Decor::Part spot{std::nullopt, {2, 0.02f, 3}, {}, {2, 1, 8}, {0, 0, 0, 0.15f}, true, 30, {0, 0, 5}};
    decor->AddComponent<Decor>()->parts = {post, spot};
    for (float x : {-4.0f, 4.0f}) {
        auto* bolt = GameObject::Create("Bolt")->AddComponent<LightningBolt>();
        bolt->transform().SetPosition({x, 12, 20});
        bolt->transform().SetLocalScale({0.35f, 12, 0.35f});
    }
    return GameObject::Create("Effects")->AddComponent<Effects>();
}

/// A tenth of the crowd hit this frame, every other one of those killed.
void Fight(Effects& fx, int characters, int frame) {
    for (int i = frame % 10; i < characters; i += 10) {
        Vector3 at{float(i % 10) * 2 - 9, 1, 8.0f + float(i / 10) * 0.6f};
        fx.Sparks(at, {1, 0.85f, 0.45f, 1}, 6, 7, 0.45f, 0.22f);
        fx.Glow(at, {1, 1, 1, 0.4f}, 2.2f, 0.12f);
        if (i % 20 >= 10) continue;
        fx.Debris(at, {0.9f, 0.3f, 0.25f, 1}, 6, 6, 0.3f);
        fx.Ring(at, {1, 0.6f, 0.5f, 1}, 2.4f, 0.35f);
        fx.Label(at, "12", {1, 0.95f, 0.6f, 1}, 0.03f, 0.7f);
    }
}

void BM_BuildDrawLists(benchmark::State& state) {
    Debug::SetQuiet(true);
    const int characters = int(state.range(0)), projectiles = int(state.range(1));
    const bool effects = state.range(2) != 0;
    Engine engine;
    auto& render = engine.AddSystem<RenderSystem>(nullptr);
    std::vector<Transform*> bullets;
    BuildScene(characters, projectiles, bullets);
    Effects* fx = effects ? AddWhatIsSeen(bullets) : nullptr;
    // Some frames of flight, so every trail has its ribbon and the bursts overlap.
    for (int frame = 0; frame < 15; ++frame) {
        for (Transform* b : bullets) b->Translate({0, 0, 0.5f});
        if (fx) Fight(*fx, characters, frame);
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
    state.SetLabel(std::to_string(characters) + " characters, " + std::to_string(projectiles) + " projectiles, HUD" +
                   (effects ? ", effects" : ""));
}

}  // namespace

BENCHMARK(BM_BuildDrawLists)
    ->Args({100, 500, 0})
    ->Args({1000, 500, 0})
    ->Args({100, 500, 1})
    ->Args({1000, 500, 1})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
