/*
 * Shows the result button after a win or a fail and turns a tap on it into a level change. A
 * result event sets the label and picture at once, then a routine waits before the element fades
 * in; a tap hides it and hands over to LevelManager. The wait has to be a routine of this
 * component, because a load start cancels it through StopAllRoutines.
 */
#include "game/framework/LevelChangeButton.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/GameEvents.h"
#include "game/framework/LevelManager.h"

namespace Framework {

void LevelChangeButton::Describe(engine::Fields<LevelChangeButton>& f) {
    f.Field("levelFailSprite", &LevelChangeButton::levelFailSprite)
        .Field("levelWinSprite", &LevelChangeButton::levelWinSprite);
}

void LevelChangeButton::OnCreate() {
    if (transform().childCount() > 0)
        buttonText = transform().GetChild(0)->gameObject().GetComponent<engine::ui::Text>();
    if (auto* button = gameObject().GetComponent<engine::ui::Button>()) {
        // The Button keeps the listener, so it holds a weak reference: a tap that comes after this
        // component is gone does nothing.
        engine::Ref<LevelChangeButton> self(this);
        button->AddListener([self] {
            if (self) self->OnClick();
        });
    }
}

void LevelChangeButton::OnStart() {
    if (auto* events = GameEvents::instance) {
        events->OnWin.Subscribe(this, &LevelChangeButton::OnWin);
        events->OnFail.Subscribe(this, &LevelChangeButton::OnFail);
        events->OnLoadingStart.Subscribe(this, &LevelChangeButton::OnLoadingStart);
    }
}

void LevelChangeButton::OnLoadingStart() {
    StopAllRoutines();  // a result shown before the load is no longer the current one
    HideElement(0);
}

std::string LevelChangeButton::Label() const { return buttonText ? buttonText->text : std::string(); }

// The label and the image are both optional: without them the wait and the fade-in still run.
void LevelChangeButton::ShowResult(const char* label, const engine::ui::Sprite& sprite, float delay) {
    if (buttonText) buttonText->text = label;
    if (auto* image = gameObject().GetComponent<engine::ui::Image>()) image->sprite = sprite;
    StartRoutine(WaitAndShow(delay));
}

engine::Routine LevelChangeButton::WaitAndShow(float duration) {
    co_await engine::WaitSeconds(duration);  // scaled time, like the presentation it follows
    ShowElement(SHOW_DURATION);
}

void LevelChangeButton::OnClick() {
    HideElement(HIDE_DURATION);  // stops catching taps at once: one tap, one transition
    if (LevelManager::instance) LevelManager::instance->TransitionLevel();
}

}  // namespace Framework
