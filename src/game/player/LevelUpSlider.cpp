/*
 * Pins the bar to the screen by projecting a point behind the player into the viewport each frame
 * and using the result as its anchors. OnCreate caches the components and the half width that
 * OnFrame needs for its clamp. Fill and visibility arrive separately, through UpdateValue and
 * SetAlpha, from game events and from the player.
 */
#include "game/player/LevelUpSlider.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/framework/GameEvents.h"
#include "game/player/Player.h"

LevelUpSlider::~LevelUpSlider() {
    // The check leaves the pointer alone when another bar has already taken it over.
    if (instance == this) instance = nullptr;
}

void LevelUpSlider::OnCreate() {
    instance = this;
    rectTransform = gameObject().GetComponent<engine::ui::RectTransform>();
    slider = gameObject().GetComponentInChildren<engine::ui::Slider>(true);
    canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    if (rectTransform) halfWidth = rectTransform->sizeDelta.x / 2;
    // A direct child such as the label may be wider than the bar: widths of 200 and 260 give 130.
    // This is measured once, so later size changes do not count.
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* child = transform().GetChild(i)->gameObject().GetComponent<engine::ui::RectTransform>())
            halfWidth = std::max(halfWidth, child->sizeDelta.x / 2);
    // Only reported; the methods below check for the missing parts and do without them.
    if (!rectTransform || !slider || !canvasGroup)
        engine::Debug::LogError("LevelUpSlider '" + gameObject().name() +
                                "' needs a RectTransform and a CanvasGroup on its object and a Slider at or below it");
}

void LevelUpSlider::OnStart() {
    auto* events = Framework::GameEvents::instance;
    if (!events) return;
    events->OnInit.Subscribe(this, &LevelUpSlider::OnInit);
    events->OnStartPlaying.Subscribe(this, &LevelUpSlider::OnStartPlaying);
    events->OnFail.Subscribe(this, &LevelUpSlider::OnLevelOver);
    events->OnWin.Subscribe(this, &LevelUpSlider::OnLevelOver);
}

void LevelUpSlider::UpdateValue(float value) {
    if (slider) slider->SetValue(value);
}

void LevelUpSlider::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

void LevelUpSlider::OnFrame() {
    engine::Camera* camera = engine::Camera::main();
    if (!Player::instance || !camera || !rectTransform) return;
    // Uses the world's back direction, so turning the player does not swing the bar around.
    engine::Vector3 behindFeet =
        Player::instance->transform().position() + engine::Vector3::back() * PLAYER_BACK_OFFSET;
    engine::Vector3 viewport = camera->WorldToViewportPoint(behindFeet);
    if (canvas && canvas->size().x > 0) {
        // Converts canvas units to a fraction of the width: a half width of 134 plus 16 on a
        // canvas of 1000 gives 0.15, so x stays within 0.15 to 0.85. The cap of 0.5 keeps the
        // lower bound from passing the upper on a narrow canvas; the bar is then centred.
        float margin = std::min((halfWidth + SCREEN_EDGE_MARGIN) / canvas->size().x, 0.5f);
        viewport.x = engine::Mathf::Clamp(viewport.x, margin, 1 - margin);
    }
    // Equal minimum and maximum anchors form a single point, so the bar moves without being
    // stretched.
    rectTransform->anchorMin = {viewport.x, viewport.y};
    rectTransform->anchorMax = {viewport.x, viewport.y};
}
