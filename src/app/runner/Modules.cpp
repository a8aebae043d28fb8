/*
 * Registers the component types of the engine and the game under names, and gives an engine the
 * systems that run in its frame. The runner's boot calls the registration before it creates the
 * engine and loads a scene, then adds the systems. A window system with its event listener, where
 * there is one, goes in before this set, and the render system goes in after it.
 */
#include "app/runner/Modules.h"

#include "app/runner/DemoSpinner.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/OfflineSocialSdk.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiEventSystem.h"
#include "game/common/CommonComponents.h"
#include "game/devtools/DevtoolsComponents.h"
#include "game/effects/EffectsComponents.h"
#include "game/enemies/EnemiesComponents.h"
#include "game/framework/FrameworkComponents.h"
#include "game/hud/HudComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/progression/ProgressionComponents.h"
#include "game/publisher/PublisherComponents.h"
#include "game/save/SaveSystemSetup.h"
#include "game/sound/SoundComponents.h"
#include "game/weapons/WeaponsComponents.h"

namespace app {

// Must run before the first scene is loaded, since the types are looked up by the names given
// here.
void RegisterAllComponents() {
    // The string is the name data files use for the type, so changing it means changing the data
    // too.
    engine::ComponentRegistry::Add<DemoSpinner>("DemoSpinner");
    engine::ComponentRegistry::Add<SaveSystemSetup>("SaveSystemSetup");
    engine::RegisterUiComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    RegisterCommonComponents();
    engine::RegisterRenderComponents();
    Framework::RegisterFrameworkComponents();
    RegisterPlayerComponents();
    RegisterWeaponsComponents();
    RegisterProgressionComponents();
    engine::ComponentRegistry::Add<engine::AnalyticsClient>("AnalyticsClient");
    RegisterPublisherComponents();
    RegisterDevtoolsComponents();
    RegisterEnemiesComponents();
    RegisterSoundComponents();
    RegisterEffectsComponents();
    RegisterHudComponents();
}

// Adds no renderer: the caller adds the render system itself, because that one needs the window.
// The order of the calls matters where a system reads what an earlier one left in the same frame.
void AddSystems(engine::Engine& engine, const Options& options) {
    // A platform event pump added before the input step delivers its events in the same frame.
    engine.AddSystem<engine::InputSystem>();
    engine.AddSystem<engine::ui::UiEventSystem>();  // after the input step: reads its pointer edges
    engine.AddSystem<engine::TweenSystem>();
    engine.AddSystem<engine::PhysicsWorld>();
    engine.AddSystem<engine::Analytics>();
    engine.AddSystem<engine::OfflineSocialSdk>();
    // Headless runs mix into silence: no device, and the same sound every run.
    engine.AddSystem<engine::AudioSystem>(options.mode != DisplayMode::Headless);
}

}  // namespace app
