#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/UIElement.h"

namespace engine::ui {
class Text;
}

/// The level's figures under the result: kills, the time played, the hit
/// points left, and the most kills of any level so far (kept in the save
/// under "best_kills"). They fade in on their plate once the banner has
/// staged "COMPLETE!" or "FAILED!", and go when the next level loads.
class ResultFigures final : public Framework::UIElement {
public:
    static constexpr const char* BEST_KILLS_KEY = "best_kills";
    static constexpr float FADE_DURATION = 0.3f;

    /// What the figures read after a level with these results; `best` is
    /// the record before it.
    static std::string Figures(int kills, float seconds, int hp, int best);

    /// What the plate reads now.
    std::string Shown() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void OnStartPlaying() { seconds = 0; }
    void OnWin();
    void OnFail();
    void OnLoadingStart() { HideElement(0); }
    /// Fills the plate in and shows it once the result is staged.
    engine::Routine Present(float after);

    engine::Ref<engine::ui::Text> label;
    float seconds = 0;  ///< game time since the first tap
};
