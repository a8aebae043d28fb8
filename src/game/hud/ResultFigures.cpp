/*
 * Adds up the time played and, when the level is won or lost, turns it into a text with the kills,
 * hit points and record. Both outcomes start the same routine with different waits: it reads the
 * figures and updates the record first, then lets the banner's phases pass before showing the
 * plate. The start of loading hides it, and the next start of play sets the time to zero.
 */
#include "game/hud/ResultFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/enemies/Enemies.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameManager.h"
#include "game/player/Player.h"
#include "game/save/SaveSystem.h"

using Framework::GameEvents;

std::string ResultFigures::Figures(int kills, float seconds, int hp, int best) {
    // Fractions are cut and negative times count as 0: 125.9 s becomes 125 and reads 2:05.
    const int whole = static_cast<int>(std::floor(std::max(seconds, 0.0f)));
    char line[96];
    std::snprintf(line, sizeof line, "Kills %d    Time %d:%02d    HP %d\n", kills, whole / 60, whole % 60, hp);
    std::string text = line;
    auto killsText = [](int n) { return std::to_string(n) + (n == 1 ? " kill" : " kills"); };
    // Equalling the record isn't a new best: with 12 before, 12 kills read "Best: 12 kills" and 13
    // read "New best: 13 kills!".
    if (kills > best && kills > 0)
        text += "New best: " + killsText(kills) + "!";
    else
        text += "Best: " + killsText(std::max(best, 0));
    return text;
}

std::string ResultFigures::Shown() const { return label ? label->text : std::string(); }

void ResultFigures::OnCreate() {
    label = gameObject().GetComponentInChildren<engine::ui::Text>();
    HideElement(0);
}

void ResultFigures::OnStart() {
    if (auto* events = GameEvents::instance) {
        events->OnStartPlaying.Subscribe(this, &ResultFigures::OnStartPlaying);
        events->OnWin.Subscribe(this, &ResultFigures::OnWin);
        events->OnFail.Subscribe(this, &ResultFigures::OnFail);
        events->OnLoadingStart.Subscribe(this, &ResultFigures::OnLoadingStart);
    }
}

void ResultFigures::OnFrame() {
    auto* manager = Framework::GameManager::instance;
    // Time spent in other states, a pause included, isn't counted.
    if (manager && manager->State() == Framework::GameManager::FrameworkState::Playing) seconds += engine::Time::deltaTime();
}

void ResultFigures::OnWin() {
    StartRoutine(Present(GameEvents::WIN_FIRST_PHASE_DURATION + GameEvents::WIN_SECOND_PHASE_DURATION));
}

void ResultFigures::OnFail() {
    StartRoutine(Present(GameEvents::FAIL_FIRST_PHASE_DURATION + GameEvents::FAIL_SECOND_PHASE_DURATION +
                         GameEvents::FAIL_THIRD_PHASE_DURATION));
}

engine::Routine ResultFigures::Present(float after) {
    // The figures are taken before the wait, so nothing that happens during the banner's phases
    // alters them.
    const int kills = Enemies::instance ? Enemies::instance->Kills() : 0;
    const int hp = Player::instance ? std::max(Player::instance->Hp(), 0) : 0;
    const int best = SaveSystem::GetInt(BEST_KILLS_KEY);
    if (label) label->text = Figures(kills, seconds, hp, best);
    // Saved before the wait, so the record is kept even if the routine doesn't reach its end.
    if (kills > best) {
        SaveSystem::SetInt(BEST_KILLS_KEY, kills);
        SaveSystem::SaveToDisk();
    }
    co_await engine::WaitSeconds(after);
    ShowElement(FADE_DURATION);
    if (auto* group = Group()) group->blocksRaycasts = false;  // taps go on to the result button
}
