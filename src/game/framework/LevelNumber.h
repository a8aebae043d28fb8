#pragma once

#include <string>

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
/// played. When the level ends it stages the result: the shade ("BlackShade")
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
