/*
 * StartIntroAnimation sets the order of the intro and starts the other routines beside itself:
 * MoveCard slides a rectangle, UnFadeLogoColor raises an image's alpha. It waits only for its own
 * pauses, not for those routines, so movements overlap. Both helpers add up frame times and check
 * their target again before each write, because they are suspended between frames.
 */
#include "game/publisher/IntroAnimationController.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/publisher/TessinSDKSettings.h"

namespace Karvel::TessinSDK::Internal::Intro {

using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {
/// Smoothstep applied twice: a slow start, a quick middle and a soft landing.
float DoubleSmoothStep(float t) {
    auto s = [](float x) { return x * x * (3 - 2 * x); };
    // At a quarter of the time the inner step gives 0.156 and the outer one 0.066, so only about
    // 7% of the way is done; at half time it is exactly half.
    return s(s(t));
}

engine::Ref<RectTransform> RectOf(const engine::Ref<Image>& image) {
    // A missing image gives an empty reference, on which MoveCard returns at once.
    return engine::Ref<RectTransform>(image ? image->gameObject().GetComponent<RectTransform>() : nullptr);
}
}  // namespace

void IntroAnimationController::Describe(engine::Fields<IntroAnimationController>& f) {
    using C = IntroAnimationController;
    f.Field("cards", &C::cards)
        .Field("logo", &C::logo)
        .Field("studioLogo", &C::studioLogo)
        .Field("cardMoveDuration", &C::cardMoveDuration)
        .Field("cardMoveDelay", &C::cardMoveDelay)
        .Field("logoAppearenceDuration", &C::logoAppearenceDuration)
        .Field("eyeBlink", &C::eyeBlink);
}

void IntroAnimationController::OnStart() { StartRoutine(StartIntroAnimation()); }

engine::Routine IntroAnimationController::StartIntroAnimation() {
    engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    float step = 0;
    float delay = cardMoveDelay;
    if (logo) {
        // The start offset has to be set before MoveCard runs, since MoveCard takes the current
        // position as its starting point.
        logo->gameObject().SetActive(false);
        if (auto rect = RectOf(logo)) rect->anchoredPosition = {0, -20};
    }
    if (studioLogo) studioLogo->gameObject().SetActive(false);
    // Every card goes far down before the first one flies, so none is seen in its place while it
    // waits for its turn.
    for (auto& card : cards)
        if (card) card->anchoredPosition = {0, -2000};

    // With the default delay of 0.25 the pauses are 0.21, 0.17, 0.13 and so on, dropping below
    // zero after the seventh card. The cards land at heights 0, -40, -80. An empty entry still
    // uses up its step and its pause.
    for (auto& card : cards) {
        StartRoutine(MoveCard(card, {0, -step}, cardMoveDuration));
        step += CARD_STEP;
        delay -= DELAY_DECREMENT;
        co_await engine::WaitSeconds(delay);  // 0 or less: until the next frame
    }
    co_await engine::WaitSeconds(LOGO_PAUSE);

    if (logo) {
        logo->gameObject().SetActive(true);
        logo->color.a = 0;
        StartRoutine(MoveCard(RectOf(logo), {0, 0}, logoAppearenceDuration));
        StartRoutine(UnFadeLogoColor(logo));
    }
    const auto& settings = TessinSDKSettings::Load();
    if (settings.StudioLogo && studioLogo) {
        studioLogo->sprite = settings.studioLogoSprite;
        // A picture's own size; a shape without one keeps the designer's size.
        if (auto rect = RectOf(studioLogo); rect && settings.studioLogoSprite.size != Vector2{})
            rect->sizeDelta = settings.studioLogoSprite.size;
        // The studio logo fades in where it stands; no MoveCard is started for it.
        StartRoutine(UnFadeLogoColor(studioLogo));
    }
}

engine::Routine IntroAnimationController::MoveCard(engine::Ref<RectTransform> card, Vector2 targetPosition,
                                                   float duration) {
    if (!card) co_return;
    Vector2 start = card->anchoredPosition;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // The clamp makes the last step end at 1 even when a long frame overshoots the duration,
        // so the card comes to rest on its target.
        float e = DoubleSmoothStep(std::clamp(elapsed / duration, 0.0f, 1.0f));
        if (!card) co_return;
        // Computed from the fixed start each time, not from the previous position, so errors do
        // not add up over the frames.
        card->anchoredPosition = start + (targetPosition - start) * e;
        co_await engine::NextFrame();
    }
}

engine::Routine IntroAnimationController::UnFadeLogoColor(engine::Ref<Image> image) {
    if (!image) co_return;
    image->gameObject().SetActive(true);
    float elapsed = 0;
    while (elapsed < logoAppearenceDuration) {
        elapsed += engine::Time::deltaTime();
        if (!image) co_return;
        image->color.a = std::clamp(elapsed / logoAppearenceDuration, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
    // Each logo's fade ends here, so with both logos shown this runs twice, and the first to
    // finish switches the eye on.
    if (eyeBlink) eyeBlink->SetActive(true);
}

}  // namespace Karvel::TessinSDK::Internal::Intro
