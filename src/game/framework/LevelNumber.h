#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Framework {

/// The level banner: "LEVEL " and the player's level number while a level is
/// played; it waits big for the first tap, then moves up and shrinks. When
/// the level ends it stages the result: the shade ("BlackShade")
/// darkens the game, the banner moves to its result place, and the message
/// ("LevelMessageText") animates in, "COMPLETE!" in green or "FAILED!" in red.
/// Both siblings sit under the banner's parent. The next level load puts all
/// of it back at rest with the new number.
class LevelNumber final : public engine::Component {
public:
    static constexpr float SHADE_ALPHA = 0.55f;
    static constexpr float RESULT_FONT_SIZE = 80;
    static constexpr float WIN_MESSAGE_FONT_SIZE = 110;
    static constexpr float FAIL_MESSAGE_START_FONT_SIZE = 250;
    static constexpr float FAIL_MESSAGE_FONT_SIZE = 140;
    // Where the result is staged (canvas units from the panel's centre): above
    // the character's head, which the camera's result view puts just below
    // the screen's middle.
    static constexpr float RESULT_BANNER_Y = 420;
    static constexpr float WIN_MESSAGE_Y = 345;   ///< the message's top edge
    static constexpr float FAIL_MESSAGE_Y = 335;  ///< the message's top edge
    // Once play starts the banner moves up into the top bar and shrinks.
    static constexpr float PLAY_TOP_MARGIN = 80;  ///< canvas units from the top edge to its middle
    static constexpr float PLAY_FONT_SIZE = 54;
    static constexpr float PLAY_MOVE_DURATION = 0.4f;
    // The results in the game's palette: its button green and heart red.
    static constexpr engine::Color WIN_COLOR{0.24f, 0.86f, 0.45f, 1};
    static constexpr engine::Color FAIL_COLOR{1, 0.33f, 0.36f, 1};

    /// The banner of the running scene; set at creation, null once it is gone.
    static inline LevelNumber* instance = nullptr;

    /// Shows the current level number and puts the banner at rest.
    void Refresh();
    /// What the banner reads.
    std::string BannerText() const;

    ~LevelNumber() override;
    void OnCreate() override;
    void OnStart() override;

private:
    void OnLoadingStart();
    void OnWin();
    void OnFail();
    void OnStartPlaying();
    void StopPlayMove();
    void UpdateLevelNumber();
    void ResetStates();
    bool HasParts() const;

    engine::Ref<engine::ui::Text> textComponent;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::Text> levelMessageText;
    engine::Ref<engine::ui::Image> blackShade;
    engine::Vector3 initialAnchoredPos;
    float initialFontSize = 0;
};

}  // namespace Framework
