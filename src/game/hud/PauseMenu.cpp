/*
 * Stops and restarts play by changing the time scale together with the game's state, and lets the
 * player change settings in between. Wire connects each panel button so that its action is
 * followed by a rewrite of the labels, which therefore show the stored settings. Pause and Resume
 * form a pair: the first keeps the time scale that the second puts back, and state checks hold
 * them to that order.
 */
#include "game/hud/PauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/effects/EffectSettings.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameManager.h"
#include "game/sound/SoundSettings.h"

using Framework::GameEvents;
using Framework::GameManager;
using State = Framework::GameManager::FrameworkState;

namespace {

// With no manager this is false for every state, which makes Pause and Resume do nothing.
bool StateIs(State state) { return GameManager::instance && GameManager::instance->State() == state; }

std::string OnOff(const char* what, bool on) { return std::string(what) + (on ? ": On" : ": Off"); }

std::string Percent(const char* what, int percent) { return std::string(what) + " " + std::to_string(percent) + "%"; }

}  // namespace

void PauseMenu::OnCreate() {
    if (engine::Transform* parent = transform().parent())
        if (engine::Transform* button = parent->Find("PauseButton")) {
            // The button lies outside this panel, so the panel's own fades don't reach it; OnFrame
            // drives this group instead.
            pauseButton = button->gameObject().GetComponent<engine::ui::CanvasGroup>();
            if (auto* b = button->gameObject().GetComponent<engine::ui::Button>()) b->AddListener([this] { Pause(); });
        }
    using S = SoundSettings;
    using V = SoundSettings::Volume;
    Wire("Resume", [this] { Resume(); });
    Wire("Sound", [] { S::SetMuted(!S::Muted()); });
    Wire("Music/MusicDown", [] { S::Step(V::Music, -1); });
    Wire("Music/MusicUp", [] { S::Step(V::Music, 1); });
    Wire("Effects/EffectsDown", [] { S::Step(V::Effects, -1); });
    Wire("Effects/EffectsUp", [] { S::Step(V::Effects, 1); });
    Wire("Shake", [] { EffectSettings::SetShakeEnabled(!EffectSettings::ShakeEnabled()); });
    HideElement(0);
}

void PauseMenu::OnStart() {
    if (auto* events = GameEvents::instance) events->OnInit.Subscribe(this, &PauseMenu::OnInit);
}

void PauseMenu::Wire(const char* path, std::function<void()> onClick) {
    engine::Transform* part = transform().Find(path);
    auto* button = part ? part->gameObject().GetComponent<engine::ui::Button>() : nullptr;
    // A panel that lacks one of the parts still works; that setting just has no button.
    if (!button) return;
    // The listener owns the action, since it runs long after Wire has returned. The labels come
    // after it so that they read the changed setting.
    button->AddListener([this, onClick = std::move(onClick)] {
        onClick();
        RefreshLabels();
    });
}

void PauseMenu::SetLabel(const char* path, const std::string& text) {
    engine::Transform* part = transform().Find(path);
    // The path may name a whole button, as "Sound" does; the text is then found inside it.
    if (auto* label = part ? part->gameObject().GetComponentInChildren<engine::ui::Text>() : nullptr) label->text = text;
}

void PauseMenu::RefreshLabels() {
    SetLabel("Sound", OnOff("Sound", !SoundSettings::Muted()));
    SetLabel("Music/Label", Percent("Music", SoundSettings::Percent(SoundSettings::Volume::Music)));
    SetLabel("Effects/Label", Percent("Effects", SoundSettings::Percent(SoundSettings::Volume::Effects)));
    SetLabel("Shake", OnOff("Shake", EffectSettings::ShakeEnabled()));
}

void PauseMenu::OnFrame() {
    // The button is there to tap only while a level is being played.
    if (!pauseButton) return;
    const bool shown = StateIs(State::Playing);
    // Both values change together: alpha hides the button, and blocksRaycasts keeps the hidden
    // button from taking taps.
    pauseButton->alpha = shown ? 1.0f : 0.0f;
    pauseButton->blocksRaycasts = shown;
}

void PauseMenu::Pause() {
    // The state check also keeps a second call, such as a lost focus during a pause, from storing
    // the 0 set below as the scale to return to.
    if (!StateIs(State::Playing) || !GameEvents::instance) return;
    timeScaleBeforePause = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    GameEvents::instance->Pause();
    // Other than a tap in the panel, this is what writes the labels, so the first showing depends
    // on it.
    RefreshLabels();
    ShowElement(FADE_DURATION);
}

void PauseMenu::Resume() {
    if (!StateIs(State::Pause) || !GameEvents::instance) return;
    GameEvents::instance->Resume();
    engine::Time::SetTimeScale(timeScaleBeforePause);
    HideElement(FADE_DURATION);
}

void PauseMenu::OnApplicationPause(bool paused) {
    // Coming back, the player finds the panel and resumes when ready.
    if (paused) Pause();
}

void PauseMenu::OnInit() {
    // A level jump from the console can replace a paused level.
    HideElement(0);
}
