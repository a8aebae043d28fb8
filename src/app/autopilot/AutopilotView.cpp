#include "app/autopilot/AutopilotView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"

namespace app {

namespace {

void PositionsTagged(const char* tag, std::vector<engine::Vector3>& out) {
    for (engine::GameObject* object : engine::Scene::current().FindAllByTag(tag))
        if (object->activeInHierarchy()) out.push_back(object->transform().position());
}

void PositionsUnder(const char* container, std::vector<engine::Vector3>& out) {
    engine::GameObject* parent = engine::GameObject::Find(container);
    if (!parent) return;
    for (int i = 0; i < parent->transform().childCount(); ++i)
        out.push_back(parent->transform().GetChild(i)->position());
}

/// The centre of an overlay element while it is fully shown and catches
/// taps: every fade group from it up is opaque and lets the pointer in.
std::optional<engine::Vector2> ShownAt(const engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    if (!rect) return std::nullopt;
    for (const engine::Transform* t = &object->transform(); t; t = t->parent()) {
        auto* group = t->gameObject().GetComponent<engine::ui::CanvasGroup>();
        if (group && (group->alpha < 0.99f || !group->blocksRaycasts)) return std::nullopt;
    }
    if (auto* button = object->GetComponent<engine::ui::Button>(); button && !button->interactable) return std::nullopt;
    return rect->screenRect().center();
}

std::string TextAt(const engine::GameObject& card, const char* path) {
    const engine::Transform* label = card.transform().Find(path);
    auto* text = label ? label->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text : std::string();
}

void CardsShown(std::vector<AutopilotView::Card>& cards) {
    for (const char* name : {"Card1", "Card2", "Card3"}) {
        const engine::GameObject* card = engine::GameObject::Find(name);
        if (auto at = ShownAt(card)) cards.push_back({*at, TextAt(*card, "Texts/Title"), TextAt(*card, "Texts/Level")});
    }
}

}  // namespace

AutopilotView AutopilotView::Look() {
    AutopilotView view;
    view.screenWidth = static_cast<float>(engine::Screen::width());
    view.screenHeight = static_cast<float>(engine::Screen::height());
    auto* manager = Framework::GameManager::instance;
    if (!manager) return view;
    view.state = manager->State();
    if (const Player* player = Player::instance) {
        view.playerAlive = player->isAlive;
        view.player = player->transform().position();
    }
    PositionsTagged("Enemy", view.enemies);
    PositionsTagged("EnemyProjectile", view.bullets);
    PositionsUnder("XPs", view.orbs);
    view.resultButton = ShownAt(engine::GameObject::Find("LevelChangeButton"));
    CardsShown(view.cards);
    return view;
}

}  // namespace app
