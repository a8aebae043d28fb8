#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/effects/EffectsComponents.h"
#include "game/enemies/EnemiesComponents.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameManager.h"
#include "game/player/LevelUpSlider.h"
#include "game/player/Player.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerLevelText.h"
#include "game/sound/SoundComponents.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/WeaponsComponents.h"

/// A gun that only counts its salvos, for looking at the rack from outside.
class CountingGun final : public Shooter {
public:
    int salvos = 0;
    void Arm(int gunLevel, std::array<float, 6> table = {0, 1, 2, 3, 6, 15}) {
        level = gunLevel;
        fireRate = 4;
        powerLevels = table;
    }

protected:
    void Shoot() override { ++salvos; }
};

/// The world of a level without its flow: the hub and the state machine,
/// physics, input and tweens on a 540 x 960 screen, and the game's real
/// templates. Frames last 1/60 s unless a test says otherwise.
class PlayerWorld : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60;
    using State = Framework::GameManager::FrameworkState;

    void SetUp() override {
        engine::Debug::SetQuiet(true);
        engine::RegisterPhysicsComponents();
        engine::RegisterAudioComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        RegisterPlayerComponents();
        RegisterWeaponsComponents();
        RegisterEnemiesComponents();  // the ground carries thinned decoration
        RegisterEffectsComponents();  // the camera rig shows the fights, the Big Bang's blast shakes it
        RegisterSoundComponents();    // and passes the hits on enemies to their sounds
        engine::Resources::SetRoot(TEST_RESOURCES_DIR);
        engine::Screen::SetSize(540, 960);
        engine_ = std::make_unique<engine::Engine>();
        engine_->AddSystem<engine::InputSystem>();
        engine_->AddSystem<engine::PhysicsWorld>();
        engine_->AddSystem<engine::TweenSystem>();
        auto* flow = engine::GameObject::Create("Framework");
        events = flow->AddComponent<Framework::GameEvents>();
        manager = flow->AddComponent<Framework::GameManager>();
    }
    void TearDown() override {
        engine_.reset();
        engine::Time::SetTimeScale(1);
        engine::Debug::SetQuiet(false);
    }

    State state() const { return manager->State(); }

    engine::GameObject* Spawn(const char* path, engine::Vector3 at = {}) {
        const engine::Template* t = engine::Resources::Load(path);
        EXPECT_NE(t, nullptr) << engine::Resources::lastError();
        return t ? t->Instantiate(at, engine::Quaternion::identity()) : nullptr;
    }

    /// The player of the real template, with a counting gun on its rack in
    /// place of the template's own guns.
    Player* SpawnPlayer(engine::Vector3 at = {}) {
        engine::GameObject* object = Spawn("Templates/Player", at);
        engine::Transform* rack = object->transform().GetChild(1);
        while (rack->childCount() > 0) {
            engine::Transform* own = rack->GetChild(0);
            own->SetParent(nullptr);
            engine::Destroy(&own->gameObject());
        }
        gun = engine::GameObject::Create("StandardGun", rack)->AddComponent<CountingGun>();
        gun->Arm(1);
        gun->PauseShooting();  // as the player paused the rack at its creation
        return object->GetComponent<Player>();
    }

    /// The level label and the XP bar as the overlay carries them.
    void MakeHud() {
        auto* bar = engine::GameObject::Create("XPBar");
        bar->AddComponent<engine::ui::RectTransform>();
        barGroup = bar->AddComponent<engine::ui::CanvasGroup>();
        barGroup->alpha = 0;
        barSlider = bar->AddComponent<engine::ui::Slider>();
        bar->AddComponent<LevelUpSlider>();
        auto* label = engine::GameObject::Create("LevelText");
        label->AddComponent<engine::ui::RectTransform>();
        labelText = label->AddComponent<engine::ui::Text>();
        label->AddComponent<PlayerLevelText>();
    }

    void Frame(int count = 1, float dt = FRAME) {
        for (int i = 0; i < count; ++i) engine_->RunFrame(dt);
    }
    void Seconds(float seconds) { Frame(static_cast<int>(seconds / FRAME + 0.5f)); }

    void Press(engine::Vector2 at = {270, 480}) {
        engine::Input::QueuePointerDown(at);
        Frame();
    }
    void MoveTo(engine::Vector2 at) {
        engine::Input::QueuePointerMove(at);
        Frame();
    }
    void Release() {
        engine::Input::QueuePointerUp(
            engine::Vector2(engine::Input::mousePosition().x, engine::Input::mousePosition().y));
        Frame();
    }
    void Tap() {
        Press();
        Release();
    }
    /// The first tap of the level: the game plays.
    void StartPlaying() {
        Tap();
        ASSERT_EQ(state(), State::Playing);
    }

    std::unique_ptr<engine::Engine> engine_;
    Framework::GameEvents* events = nullptr;
    Framework::GameManager* manager = nullptr;
    CountingGun* gun = nullptr;
    engine::ui::CanvasGroup* barGroup = nullptr;
    engine::ui::Slider* barSlider = nullptr;
    engine::ui::Text* labelText = nullptr;
};
