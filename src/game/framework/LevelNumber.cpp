/*
 * Drives the level banner with tweens on four parts: the banner's text and rectangle, the shade
 * and the message. Creation finds the parts and records the banner's place and size as its rest
 * pose; the start of play moves it away, a win or a fail stages the result, and the next load puts
 * the recorded values back. Results and resets first kill the tweens that could still be writing
 * to the banner. If only a sibling is missing, the number still shows but the animations are
 * skipped.
 */
#include "game/framework/LevelNumber.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "game/framework/GameEvents.h"
#include "game/framework/LevelManager.h"

namespace Framework {

using engine::Ease;
using engine::ui::UiTween;

namespace {

// Gives null when there is no parent, no child of that name or no such component on it; the
// caller's reference is then empty and HasParts reports it.
template <class T>
T* SiblingComponent(const engine::Transform& self, const char* name) {
    engine::Transform* parent = self.parent();
    engine::Transform* sibling = parent ? parent->Find(name) : nullptr;
    return sibling ? sibling->gameObject().GetComponent<T>() : nullptr;
}

engine::ui::RectTransform* RectOf(const engine::Component& c) {
    return c.gameObject().GetComponent<engine::ui::RectTransform>();
}

}  // namespace

LevelNumber::~LevelNumber() {
    // A newer banner may already have taken the pointer; only the one it still names clears it.
    if (instance == this) instance = nullptr;
}

void LevelNumber::OnCreate() {
    instance = this;
    textComponent = gameObject().GetComponent<engine::ui::Text>();
    rectTransform = gameObject().GetComponent<engine::ui::RectTransform>();
    blackShade = SiblingComponent<engine::ui::Image>(transform(), "BlackShade");
    levelMessageText = SiblingComponent<engine::ui::Text>(transform(), "LevelMessageText");
    if (!HasParts()) {
        engine::Debug::LogError(
            "LevelNumber on '" + gameObject().name() +
            "' needs a Text and a RectTransform, and siblings 'BlackShade' (Image) and 'LevelMessageText' (Text)");
        return;
    }
    // Recorded before this banner starts a tween: ResetStates returns to these values, so a later
    // reading could take a pose in mid-move for the rest pose.
    initialAnchoredPos = {rectTransform->anchoredPosition.x, rectTransform->anchoredPosition.y, 0};
    initialFontSize = textComponent->fontSize;
}

void LevelNumber::OnStart() {
    if (auto* events = GameEvents::instance) {
        events->OnLoadingStart.Subscribe(this, &LevelNumber::OnLoadingStart);
        events->OnWin.Subscribe(this, &LevelNumber::OnWin);
        events->OnFail.Subscribe(this, &LevelNumber::OnFail);
        events->OnStartPlaying.Subscribe(this, &LevelNumber::OnStartPlaying);
    }
    UpdateLevelNumber();
}

bool LevelNumber::HasParts() const {
    // The message's rectangle has no member of its own but is tested here, since OnWin and OnFail
    // use it without a check.
    return textComponent && rectTransform && blackShade && levelMessageText && RectOf(*levelMessageText);
}

std::string LevelNumber::BannerText() const { return textComponent ? textComponent->text : std::string(); }

void LevelNumber::Refresh() {
    UpdateLevelNumber();
    ResetStates();
}

void LevelNumber::OnLoadingStart() {
    UpdateLevelNumber();
    ResetStates();
}

void LevelNumber::UpdateLevelNumber() {
    if (!textComponent || !LevelManager::instance) return;
    textComponent->text = "LEVEL " + std::to_string(LevelManager::instance->CurrentLevelNumber());
}

void LevelNumber::ResetStates() {
    if (!HasParts()) return;
    // A presentation has normally ended long before the next load; one still
    // running (the console changed the level in the middle of it) would
    // otherwise go on staging the old result over the new level.
    engine::Tween::Kill(blackShade.get());
    engine::Tween::Kill(rectTransform.get());
    engine::Tween::Kill(textComponent.get());
    engine::Tween::Kill(levelMessageText.get());
    blackShade->color.a = 0;
    rectTransform->anchoredPosition = {initialAnchoredPos.x, initialAnchoredPos.y};
    textComponent->fontSize = initialFontSize;
    // A fail stopped halfway leaves the message partly transparent, so alpha goes back to 1 and
    // the font size of 0 does the hiding.
    levelMessageText->color.a = 1;
    levelMessageText->fontSize = 0;  // invisible at rest
}

void LevelNumber::OnStartPlaying() {
    if (!HasParts()) return;
    // Out of the way of the waves: up into the top bar, between the hearts
    // and the pause button.
    // Measured from the top, so it stays in the bar on any screen shape.
    const engine::Transform* parent = transform().parent();
    const auto* panel = parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    // With a panel whose upper edge is at 960, the banner goes to 960 - 80 = 880. Without a panel
    // the margin is added here and taken off again below, so the target is the rest height and the
    // banner only shrinks.
    const float top = panel ? panel->rect().max.y : initialAnchoredPos.y + PLAY_TOP_MARGIN;
    UiTween::AnchorPos(*rectTransform, {initialAnchoredPos.x, top - PLAY_TOP_MARGIN}, PLAY_MOVE_DURATION)
        .SetEase(Ease::OutCubic);
    UiTween::FontSize(*textComponent, PLAY_FONT_SIZE, PLAY_MOVE_DURATION).SetEase(Ease::OutCubic);
}

void LevelNumber::StopPlayMove() {
    // A result right after the first tap: the move up ends where it is.
    engine::Tween::Kill(rectTransform.get());
    engine::Tween::Kill(textComponent.get());
}

void LevelNumber::OnWin() {
    if (!HasParts()) return;
    StopPlayMove();
    auto& message = *levelMessageText;
    auto* messageRect = RectOf(message);
    messageRect->anchoredPosition = {messageRect->anchoredPosition.x, WIN_MESSAGE_Y};
    message.color = WIN_COLOR;
    // The colour set above is opaque, so the size of 0 keeps the message unseen until the first
    // phase ends.
    message.fontSize = 0;
    message.text = "COMPLETE!";

    engine::Color shade = blackShade->color;
    // Only the alpha is changed, so the shade darkens without shifting its own colour.
    shade.a = SHADE_ALPHA;
    UiTween::GraphicColor(*blackShade, shade, GameEvents::WIN_FIRST_PHASE_DURATION);
    UiTween::AnchorPos(*rectTransform, {0, RESULT_BANNER_Y}, GameEvents::WIN_FIRST_PHASE_DURATION)
        .SetEase(Ease::OutCubic);
    engine::Ref<engine::ui::Text> messageRef = levelMessageText;
    // The three tweens of the first phase last equally long, so the completion of this one is
    // enough to start the message. OutBack carries the message a little past size 110 before it
    // settles there.
    UiTween::FontSize(*textComponent, RESULT_FONT_SIZE, GameEvents::WIN_FIRST_PHASE_DURATION)
        .SetEase(Ease::OutCubic)
        .OnComplete([messageRef] {
            if (!messageRef) return;
            UiTween::FontSize(*messageRef, WIN_MESSAGE_FONT_SIZE, GameEvents::WIN_SECOND_PHASE_DURATION)
                .SetEase(Ease::OutBack);
        });
}

void LevelNumber::OnFail() {
    if (!HasParts()) return;
    StopPlayMove();
    auto& message = *levelMessageText;
    auto* messageRect = RectOf(message);
    messageRect->anchoredPosition = {messageRect->anchoredPosition.x, FAIL_MESSAGE_Y};
    message.color = FAIL_COLOR;
    // Here alpha does the hiding instead of size: the message starts at 250 and shrinks to 140
    // while it fades in.
    message.color.a = 0;
    message.fontSize = FAIL_MESSAGE_START_FONT_SIZE;
    message.text = "FAILED!";

    engine::Color shade = blackShade->color;
    shade.a = SHADE_ALPHA;
    // Local copies for the lambdas below: naming a member inside [=] would capture the bare this
    // pointer, and the later phases would reach through it even after the banner is gone.
    engine::Ref<engine::ui::Text> bannerRef = textComponent;
    engine::Ref<engine::ui::RectTransform> bannerRectRef = rectTransform;
    engine::Ref<engine::ui::Text> messageRef = levelMessageText;
    // Each phase starts when the one before it completes.
    UiTween::GraphicColor(*blackShade, shade, GameEvents::FAIL_FIRST_PHASE_DURATION).OnComplete([=] {
        if (!bannerRef || !bannerRectRef) return;
        UiTween::FontSize(*bannerRef, RESULT_FONT_SIZE, GameEvents::FAIL_SECOND_PHASE_DURATION).SetEase(Ease::OutCubic);
        // Size and move run side by side for the same time; only the move carries a completion, so
        // the last phase starts once.
        UiTween::AnchorPos(*bannerRectRef, {0, RESULT_BANNER_Y}, GameEvents::FAIL_SECOND_PHASE_DURATION)
            .SetEase(Ease::OutCubic)
            .OnComplete([=] {
                if (!messageRef) return;
                UiTween::FontSize(*messageRef, FAIL_MESSAGE_FONT_SIZE, GameEvents::FAIL_THIRD_PHASE_DURATION)
                    .SetEase(Ease::InCubic);
                // FAIL_COLOR has an alpha of 1 and the message already has its red, green and
                // blue, so this tween is purely a fade-in.
                UiTween::GraphicColor(*messageRef, FAIL_COLOR, GameEvents::FAIL_THIRD_PHASE_DURATION)
                    .SetEase(Ease::InCubic);
            });
    });
}

}  // namespace Framework
