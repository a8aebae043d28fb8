/*
 * Ties each component type of the game flow to the string that scenes use for it, by way of the
 * engine's component registry.
 */
#include "game/framework/FrameworkComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/framework/BottomBanner.h"
#include "game/framework/CommandManager.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameManager.h"
#include "game/framework/LevelChangeButton.h"
#include "game/framework/LevelManager.h"
#include "game/framework/LevelNumber.h"
#include "game/framework/LevelTransition.h"
#include "game/framework/MouseCurser.h"
#include "game/framework/StartPrompt.h"
#include "game/framework/UIElement.h"
#include "game/framework/UIManager.h"

namespace Framework {

// Has to run before a scene using these names is loaded. The strings are independent of the class
// names, so a class can be renamed freely as long as its string stays. A new component needs its
// own include and Add line here.
void RegisterFrameworkComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Add<GameEvents>("GameEvents");
    ComponentRegistry::Add<GameManager>("GameManager");
    ComponentRegistry::Add<LevelManager>("LevelManager");
    ComponentRegistry::Add<CommandManager>("CommandManager");
    ComponentRegistry::Add<UIElement>("UIElement");
    ComponentRegistry::Add<UIManager>("UIManager");
    ComponentRegistry::Add<StartPrompt>("StartPrompt");
    ComponentRegistry::Add<BottomBanner>("BottomBanner");
    // Scenes have to use this exact spelling.
    ComponentRegistry::Add<MouseCurser>("MouseCurser");
    ComponentRegistry::Add<LevelNumber>("LevelNumber");
    ComponentRegistry::Add<LevelChangeButton>("LevelChangeButton");
    ComponentRegistry::Add<LevelTransition>("LevelTransition");
}

}  // namespace Framework
