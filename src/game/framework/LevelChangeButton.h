#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/framework/GameEvents.h"
#include "game/framework/UIElement.h"

namespace engine::ui {
class Text;
}

namespace Framework {

/// The result button: "Next" after a win, "Restart" after a fail. It fades
/// in once the banner's result presentation is over; a tap on it hides it
/// and starts the level transition (to the next level after a win, to the
/// same one after a fail). A level load hides it too, so a level changed
/// another way (the console's jump) never starts with the button showing.
class LevelChangeButton final : public UIElement {
    // The pause between the end of a result presentation and the button.
    static constexpr float BUTTON_SHOW_DELAY = 0.4f;

public:
    /// 1.5 s: the win presentation, then the pause.
    static constexpr float WIN_SHOW_DELAY =
        GameEvents::WIN_FIRST_PHASE_DURATION + GameEvents::WIN_SECOND_PHASE_DURATION + BUTTON_SHOW_DELAY;
    /// 1.75 s: the fail presentation, then the pause.
    static constexpr float FAIL_SHOW_DELAY = GameEvents::FAIL_FIRST_PHASE_DURATION +
                                             GameEvents::FAIL_SECOND_PHASE_DURATION +
                                             GameEvents::FAIL_THIRD_PHASE_DURATION + BUTTON_SHOW_DELAY;
    static constexpr float SHOW_DURATION = 0.1f;
    static constexpr float HIDE_DURATION = 0.2f;

    engine::ui::Sprite levelFailSprite;
    engine::ui::Sprite levelWinSprite;

    static void Describe(engine::Fields<LevelChangeButton>& f);

    /// The button's label.
    std::string Label() const;

    void OnCreate() override;
    void OnStart() override;

private:
    void OnWin() { ShowResult("Next", levelWinSprite, WIN_SHOW_DELAY); }
    void OnFail() { ShowResult("Restart", levelFailSprite, FAIL_SHOW_DELAY); }
    void OnLoadingStart();
    void ShowResult(const char* label, const engine::ui::Sprite& sprite, float delay);
    void OnClick();
    engine::Routine WaitAndShow(float duration);

    engine::Ref<engine::ui::Text> buttonText;
};

}  // namespace Framework
