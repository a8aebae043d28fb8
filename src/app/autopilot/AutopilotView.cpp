/*
 * Fills an AutopilotView with one frame's picture of the game, read from the scene's objects. Look
 * resets the view first, then reads the flow state and the player, gathers positions below the
 * named containers, and finds which buttons and cards can be tapped. Each named object goes
 * through Find, whose remembered reference carries over from one look to the next, so an
 * AutopilotEyes has to outlive the single frame to save any searching.
 */
#include "app/autopilot/AutopilotView.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"

namespace app {

namespace {

/// The active objects with the tag below `parent`, in the order they were
/// made (each before its own parts, as in the scene).
void PositionsTagged(const engine::Transform& parent, std::string_view tag, std::vector<engine::Vector3>& out) {
    for (const engine::Transform* t : parent.children()) {
        const engine::GameObject& child = t->gameObject();
        // An inactive object hides its whole subtree, so its children are not visited either.
        if (!child.activeInHierarchy()) continue;
        if (child.CompareTag(tag)) out.push_back(t->position());
        PositionsTagged(*t, tag, out);
    }
}

void PositionsTagged(const engine::GameObject* parent, std::string_view tag, std::vector<engine::Vector3>& out) {
    if (parent) PositionsTagged(parent->transform(), tag, out);
}

// Takes direct children only and tests no tag: whatever sits right under the container counts.
void PositionsUnder(const engine::GameObject* parent, std::vector<engine::Vector3>& out) {
    if (!parent) return;
    for (const engine::Transform* t : parent->transform().children()) out.push_back(t->position());
}

/// The centre of an overlay element while it is fully shown and catches
/// taps: every fade group from it up is opaque and lets the pointer in.
std::optional<engine::Vector2> ShownAt(const engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    if (!rect) return std::nullopt;
    // The walk starts at the object itself and ends at the root, so one faded panel far above is
    // enough to hide it. An alpha of 0.98 counts as still fading, 0.99 as shown.
    for (const engine::Transform* t = &object->transform(); t; t = t->parent()) {
        auto* group = t->gameObject().GetComponent<engine::ui::CanvasGroup>();
        if (group && (group->alpha < 0.99f || !group->blocksRaycasts)) return std::nullopt;
    }
    // An element without a Button passes this test.
    if (auto* button = object->GetComponent<engine::ui::Button>(); button && !button->interactable) return std::nullopt;
    return rect->screenRect().center();
}

// A missing label or one without a Text reads as an empty string.
std::string TextAt(const engine::GameObject& card, const char* path) {
    const engine::Transform* label = card.transform().Find(path);
    auto* text = label ? label->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text : std::string();
}

}  // namespace

engine::GameObject* AutopilotEyes::Find(engine::Ref<engine::GameObject>& known, const char* name) {
    engine::GameObject* object = known.get();
    // A failed search stores null, so a name that is not found is searched for again on the next
    // look.
    if (!object || !object->activeInHierarchy() || object->name() != name) known = object = engine::GameObject::Find(name);
    return object;
}

void AutopilotEyes::Look(AutopilotView& view) {
    // Everything a look fills, from nothing.
    view.state.reset();
    // Autopilot::Produce sets the real count after the look, by comparing the state with the last
    // one.
    view.stateFrames = 0;
    view.playerAlive = false;
    view.player = {};
    view.enemies.clear();
    view.bullets.clear();
    view.orbs.clear();
    view.resultButton.reset();
    view.resumeButton.reset();
    view.cards.clear();
    view.screenWidth = static_cast<float>(engine::Screen::width());
    view.screenHeight = static_cast<float>(engine::Screen::height());
    auto* manager = Framework::GameManager::instance;
    // The state stays null here, which Produce takes as nothing to play.
    if (!manager) return;
    view.state = manager->State();
    if (const Player* player = Player::instance) {
        view.playerAlive = player->isAlive;
        view.player = player->transform().position();
    }
    // Every enemy and its shots live under the level's containers.
    PositionsTagged(Find(enemies_, "Enemies"), "Enemy", view.enemies);
    PositionsTagged(Find(projectiles_, "Projectiles"), "EnemyProjectile", view.bullets);
    PositionsUnder(Find(orbs_, "XPs"), view.orbs);
    view.resultButton = ShownAt(Find(resultButton_, "LevelChangeButton"));
    if (view.state == Framework::GameManager::FrameworkState::Pause)
        view.resumeButton = ShownAt(Find(resumeButton_, "Resume"));
    const char* cards[] = {"Card1", "Card2", "Card3"};
    for (int i = 0; i < 3; ++i) {
        const engine::GameObject* card = Find(cards_[i], cards[i]);
        // Hidden cards are skipped, so an index into the list is not the card's number: with only
        // Card1 and Card3 showing, index 1 is Card3.
        if (auto at = ShownAt(card))
            view.cards.push_back({*at, TextAt(*card, "Texts/Title"), TextAt(*card, "Texts/Level")});
    }
}

}  // namespace app
