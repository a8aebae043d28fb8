/*
 * Hides a level change behind closing artwork: the shapes close in, the level is swapped, a hold
 * follows, and they open again. StartLevelTransition, OnClosed and Open run in that order, each
 * normally begun by the completion of the tween before it. OnClosed raises the loading start, on
 * which LevelManager swaps the level and the banner and result button reset; Open raises the
 * loading end and then Init. Both steps raise their events even when the artwork is missing.
 */
#include "game/framework/LevelTransition.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "game/framework/GameEvents.h"

namespace Framework {

using engine::Ease;
using engine::ui::UiTween;

namespace {
engine::ui::RectTransform* RectAt(const engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
}
}  // namespace

LevelTransition::~LevelTransition() {
    if (instance == this) instance = nullptr;
}

void LevelTransition::OnCreate() {
    instance = this;
    circle = RectAt(transform(), "Circle");
    topShade = RectAt(transform(), "Shades/TopShade");
    bottomShade = RectAt(transform(), "Shades/BottomShade");
    leftShade = RectAt(transform(), "Shades/LeftShade");
    rightShade = RectAt(transform(), "Shades/RightShade");
    // The fade is optional: HasParts leaves it out, so each use has to test it.
    if (engine::Transform* f = transform().Find("Fade")) fade = f->gameObject().GetComponent<engine::ui::Image>();
    if (!HasParts())
        engine::Debug::LogError("LevelTransition on '" + gameObject().name() +
                                "' needs rectangles 'Circle' and 'Shades/TopShade', 'BottomShade', "
                                "'LeftShade', 'RightShade'");
}

void LevelTransition::OnStart() {
    if (!fade) return;
    fade->color.a = 1;
    // Unscaled time lets the scene fade in even while the game's time is slowed or stopped.
    UiTween::Fade(*fade, 0, SCENE_FADE_IN_DURATION).SetEase(Ease::InQuad).SetUnscaledTime();
}

bool LevelTransition::HasParts() const { return circle && topShade && bottomShade && leftShade && rightShade; }

void LevelTransition::StartLevelTransition() {
    if (!HasParts()) {
        // Without the artwork the level still changes, just without hiding it.
        OnClosed();
        return;
    }
    const float d = FIRST_PHASE_DURATION, c = CLOSED_SHADE_OFFSET;
    if (fade) {
        // The fade-in from the scene's start may still be heading for 0 and would work against the
        // new one to 1.
        engine::Tween::Kill(fade.get());
        // Dark before the closing square gets small enough to cut words in two.
        UiTween::Fade(*fade, 1, d * FADE_SHARE_OF_CLOSING).SetEase(Ease::OutQuad);
    }
    UiTween::SizeDelta(*circle, {0, 0}, d).SetEase(Ease::OutSine);
    UiTween::AnchorPos(*topShade, {0, c}, d).SetEase(Ease::OutSine);
    UiTween::AnchorPos(*bottomShade, {0, -c}, d).SetEase(Ease::OutSine);
    UiTween::AnchorPos(*leftShade, {-c, 0}, d).SetEase(Ease::OutSine);
    // The five shapes move for the same time, so the completion of this last one stands for them
    // all.
    UiTween::AnchorPos(*rightShade, {c, 0}, d).SetEase(Ease::OutSine).OnComplete([self = engine::Ref<LevelTransition>(this)] {
        if (self) self->OnClosed();
    });
}

void LevelTransition::OnClosed() {
    if (GameEvents::instance) GameEvents::instance->LoadingStart();
    // Reset for each transition: left as it was, the timer would already stand at its end value.
    // The tween serves as the hold, with SECOND_PHASE_DURATION as both end value and length.
    timer_ = 0;
    engine::Tween::To(
        this, [this] { return timer_; }, [this](float v) { timer_ = v; }, SECOND_PHASE_DURATION,
        SECOND_PHASE_DURATION)
        .OnComplete([this] { Open(); });
}

void LevelTransition::Open() {
    if (HasParts()) {
        const float d = THIRD_PHASE_DURATION, o = OPEN_SHADE_OFFSET;
        UiTween::SizeDelta(*circle, {OPEN_CIRCLE_SIZE, OPEN_CIRCLE_SIZE}, d).SetEase(Ease::InSine);
        UiTween::AnchorPos(*topShade, {0, o}, d).SetEase(Ease::InSine);
        UiTween::AnchorPos(*bottomShade, {0, -o}, d).SetEase(Ease::InSine);
        UiTween::AnchorPos(*leftShade, {-o, 0}, d).SetEase(Ease::InSine);
        UiTween::AnchorPos(*rightShade, {o, 0}, d).SetEase(Ease::InSine);
        if (fade) UiTween::Fade(*fade, 0, d).SetEase(Ease::OutQuad);
    }
    // Raised as the opening begins, not once it is over, so the game can be Ready while the shades
    // are still moving away.
    if (auto* events = GameEvents::instance) {
        events->LoadingEnd();
        events->Init();  // LoadingEnd has made the game Ready, so Init gets through
    }
}

}  // namespace Framework
