/*
 * Keeps the image transparent for most of the intro, then starts a tween that makes it opaque.
 */
#include "game/publisher/IntroFadeOut.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTween.h"
#include "game/publisher/SDKStarter.h"

namespace Karvel::TessinSDK::Internal::Intro {

void IntroFadeOut::OnStart() { StartRoutine(FadeOut()); }

engine::Routine IntroFadeOut::FadeOut() {
    auto* image = gameObject().GetComponent<engine::ui::Image>();
    if (!image) co_return;
    image->color.a = 0;
    // Waits 4 - 0.5 = 3.5 seconds, so that the fade ends together with the full intro time in
    // SDKStarter.
    co_await engine::WaitSeconds(SDKStarter::INTRO_DURATION - FADE_DURATION);
    engine::ui::UiTween::Fade(*image, 1, FADE_DURATION).SetEase(engine::Ease::InQuad);
}

}  // namespace Karvel::TessinSDK::Internal::Intro
