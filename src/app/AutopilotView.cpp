/*
 * Takes a snapshot of the running game for an autopilot policy to decide on. Look starts from an
 * empty view and fills it from the global game manager, player and scene, with helpers that append
 * world positions to its lists or find a button's screen centre. Without a game manager only the
 * screen size is filled and the state stays empty.
 */
#include "app/AutopilotView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Player.h"

namespace app {

namespace {

void PositionsTagged(const char* tag, std::vector<engine::Vector3>& out) {
    for (engine::GameObject* object : engine::Scene::current().FindAllByTag(tag))
        if (object->activeInHierarchy()) out.push_back(object->transform().position());
}

// Takes direct children only, active or not; a missing container adds nothing.
void PositionsUnder(const char* container, std::vector<engine::Vector3>& out) {
    engine::GameObject* parent = engine::GameObject::Find(container);
    if (!parent) return;
    for (int i = 0; i < parent->transform().childCount(); ++i)
        out.push_back(parent->transform().GetChild(i)->position());
}

/// The centre of an overlay element while it is fully shown and catches taps.
std::optional<engine::Vector2> ShownAt(const engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    auto* group = object->GetComponent<engine::ui::CanvasGroup>();
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    // An element without a CanvasGroup counts as shown; one still fading in, say at alpha 0.5,
    // does not.
    if (!rect || (group && (group->alpha < 0.99f || !group->blocksRaycasts))) return std::nullopt;
    return rect->screenRect().center();
}

}  // namespace

AutopilotView AutopilotView::Look() {
    AutopilotView view;
    view.screenWidth = static_cast<float>(engine::Screen::width());
    view.screenHeight = static_cast<float>(engine::Screen::height());
    auto* manager = Framework::GameManager::instance;
    if (!manager) return view;
    view.state = manager->State();
    // Without a player, playerAlive and the position keep their defaults.
    if (const Player* player = Player::instance) {
        view.playerAlive = player->isAlive;
        view.player = player->transform().position();
    }
    PositionsTagged("Enemy", view.enemies);
    PositionsTagged("EnemyProjectile", view.bullets);
    PositionsUnder("XPs", view.orbs);
    view.resultButton = ShownAt(engine::GameObject::Find("LevelChangeButton"));
    return view;
}

}  // namespace app
