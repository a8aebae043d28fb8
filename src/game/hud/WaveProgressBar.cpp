/*
 * Reads the spawner each frame and shows the waves sent as a bar and a count. The parts are looked
 * up once at creation, and a missing one is skipped.
 */
#include "game/hud/WaveProgressBar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemySpawner.h"
#include "game/framework/GameManager.h"

using State = Framework::GameManager::FrameworkState;

void WaveProgressBar::OnCreate() {
    group = gameObject().GetComponent<engine::ui::CanvasGroup>();
    slider = gameObject().GetComponentInChildren<engine::ui::Slider>();
    count = gameObject().GetComponentInChildren<engine::ui::Text>();
}

void WaveProgressBar::OnFrame() {
    auto* manager = Framework::GameManager::instance;
    const EnemySpawner* spawner = EnemySpawner::instance;
    // Asking for at least one wave also keeps the division below from having a zero divisor.
    const bool shown = manager && spawner && spawner->NumberOfWaves() > 0 &&
                       (manager->State() == State::Playing || manager->State() == State::Pause);
    if (group) group->alpha = shown ? 1.0f : 0.0f;
    if (!shown) return;
    const int sent = spawner->WavesSpawned(), total = spawner->NumberOfWaves();
    // The casts keep the fraction: 3 of 10 gives 0.3, where whole numbers would give 0.
    if (slider) slider->SetValue(static_cast<float>(sent) / static_cast<float>(total));
    if (count) count->text = std::to_string(sent) + "/" + std::to_string(total);
}
