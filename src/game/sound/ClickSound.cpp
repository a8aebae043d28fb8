/*
 * Hooks the button's click to the audio source once, at creation. The listener captures a Ref to
 * the source instead of the component and tests it at each click before playing.
 */
#include "game/sound/ClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void ClickSound::OnCreate() {
    auto* button = gameObject().GetComponent<engine::ui::Button>();
    engine::Ref<engine::AudioSource> source(gameObject().GetComponent<engine::AudioSource>());
    if (!button || !source) {
        engine::Debug::LogWarning("ClickSound on '" + gameObject().name() + "' needs a Button and an AudioSource");
        return;
    }
    button->AddListener([source] {
        if (source) source->Play();
    });
}
