/*
 * Shows the hint when play starts on level 1 and takes it down after a sideways drag or at the
 * level's end. OnFrame swings the finger and measures the drag; OnLevelOver does the hiding in
 * both cases. A level that ends without a drag leaves the hint free to return.
 */
#include "game/hud/SteerHint.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/GameEvents.h"
#include "game/framework/LevelManager.h"

using Framework::GameEvents;

void SteerHint::OnCreate() {
    if (engine::Transform* f = transform().Find("Finger"))
        finger = f->gameObject().GetComponent<engine::ui::RectTransform>();
    HideElement(0);
}

void SteerHint::OnStart() {
    if (auto* events = GameEvents::instance) {
        events->OnStartPlaying.Subscribe(this, &SteerHint::OnStartPlaying);
        events->OnWin.Subscribe(this, &SteerHint::OnLevelOver);
        events->OnFail.Subscribe(this, &SteerHint::OnLevelOver);
        events->OnInit.Subscribe(this, &SteerHint::OnLevelOver);
    }
}

void SteerHint::OnStartPlaying() {
    const auto* levels = Framework::LevelManager::instance;
    if (steered || !levels || levels->CurrentLevelNumber() != 1) return;
    showing = true;
    pressX.reset();
    ShowElement(FADE_DURATION);
    if (auto* group = Group()) group->blocksRaycasts = false;  // a hint, not a button
}

void SteerHint::OnLevelOver() {
    // The events also arrive when no hint is up, and must not start a fade then.
    if (!showing) return;
    showing = false;
    HideElement(FADE_DURATION);
}

void SteerHint::OnFrame() {
    if (!showing) return;
    if (finger)
        finger->anchoredPosition.x =
            SWING * std::sin(static_cast<float>(engine::Time::unscaledTime()) * SWING_SPEED);
    using engine::Input;
    if (!Input::GetMouseButton(0)) {
        // Letting go forgets the start, so separate short drags don't add up.
        pressX.reset();
        return;
    }
    const float x = Input::mousePosition().x;
    if (!pressX) pressX = x;
    // Measured from the start of the press and not from the last frame, so a slow drag counts too:
    // from 300, 311 is too little and 312 is enough.
    if (std::fabs(x - *pressX) < DRAG_PIXELS) return;
    steered = true;
    OnLevelOver();
}
