/*
 * Writes three entries into the caller's JSON report, reading state, settings and buttons at the
 * moment of the call. Assigning by key replaces an entry of the same name and leaves the others
 * alone.
 */
#include "game/hud/HudReport.h"

#include "engine/ui/UiEventSystem.h"
#include "game/effects/EffectSettings.h"
#include "game/framework/GameManager.h"
#include "game/sound/SoundSettings.h"

void HudReport::AddFields(nlohmann::json& report) {
    using Framework::GameManager;
    const auto* manager = GameManager::instance;
    // Without a manager this gives false, so the field is present either way.
    report["paused"] = manager && manager->State() == GameManager::FrameworkState::Pause;
    using Volume = SoundSettings::Volume;
    report["settings"] = {{"soundVolume", SoundSettings::Percent(Volume::Sound)},
                          {"soundMuted", SoundSettings::Muted()},
                          {"musicVolume", SoundSettings::Percent(Volume::Music)},
                          {"effectsVolume", SoundSettings::Percent(Volume::Effects)},
                          {"shake", EffectSettings::ShakeEnabled()},
                          {"damageNumbers", EffectSettings::DamageNumbersShown()}};
    // Made an array explicitly, so that a screen with no tappable button reports [] and not null.
    nlohmann::json buttons = nlohmann::json::array();
    for (const auto& b : engine::ui::UiEventSystem::TappableButtons())
        buttons.push_back({{"name", b.name},
                           {"x", b.rect.min.x},
                           {"y", b.rect.min.y},
                           {"width", b.rect.width()},
                           {"height", b.rect.height()}});
    report["buttons"] = buttons;
}
