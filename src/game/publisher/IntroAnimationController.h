#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Karvel::TessinSDK::Internal::Intro {

/// The publisher intro: a stack of cards flies up one after another, then the
/// publisher logo (and the studio logo, when the settings ask for it) slides
/// up and fades in, and the eye blink is switched on. It starts when its
/// object is first switched on; what has not finished when the intro is
/// switched off is cut off.
class IntroAnimationController final : public engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 120;
    static constexpr float CARD_STEP = 40;          ///< how far below the previous card each card lands
    static constexpr float DELAY_DECREMENT = 0.04f;  ///< the pause after each card is this much shorter
    static constexpr float LOGO_PAUSE = 0.25f;       ///< between the last card and the logo

    std::vector<engine::Ref<engine::ui::RectTransform>> cards;  ///< in the order they fly in
    engine::Ref<engine::ui::Image> logo;
    engine::Ref<engine::ui::Image> studioLogo;
    float cardMoveDuration = 0.5f;        ///< seconds one card takes to fly in
    float cardMoveDelay = 0.25f;          ///< base pause between two cards
    float logoAppearenceDuration = 1;     ///< seconds the logos take to slide and fade in
    engine::Ref<engine::GameObject> eyeBlink;  ///< switched on when a logo has faded in

    static void Describe(engine::Fields<IntroAnimationController>& f);

    void OnStart() override;

private:
    engine::Routine StartIntroAnimation();
    engine::Routine MoveCard(engine::Ref<engine::ui::RectTransform> card, engine::Vector2 targetPosition, float duration);
    engine::Routine UnFadeLogoColor(engine::Ref<engine::ui::Image> image);
};

}  // namespace Karvel::TessinSDK::Internal::Intro
