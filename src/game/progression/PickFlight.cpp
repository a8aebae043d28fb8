/*
 * The image's alpha doubles as the flight's state: Fly sets it to 1, the closing fade brings it
 * back to 0, and IsFlying just reads it. Positions are converted from the screen to the parent's
 * rectangle, because the icon is placed in that space.
 */
#include "game/progression/PickFlight.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "game/framework/Level.h"
#include "game/player/LevelUpSlider.h"

using engine::Ease;
using engine::Tween;
using engine::ui::UiTween;

void PickFlight::OnCreate() {
    Framework::Level::pickFlight = this;
    image = gameObject().GetComponent<engine::ui::Image>();
    rect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!image || !rect) {
        engine::Debug::LogError("PickFlight '" + gameObject().name() + "' needs an Image and a RectTransform");
        return;
    }
    image->color.a = 0;
    image->raycastTarget = false;
}

bool PickFlight::IsFlying() const { return image && image->color.a > 0; }

engine::Vector2 PickFlight::LayerPoint(engine::Vector2 screen) const {
    engine::Transform* parent = transform().parent();
    auto* layer = parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::Vector2 local;
    if (!layer || !layer->ScreenPointToLocalPoint(screen, local)) return {};
    return local;
}

engine::Vector2 PickFlight::Destination() const {
    const LevelUpSlider* bar = LevelUpSlider::instance;
    auto* barRect = bar ? bar->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    return barRect ? LayerPoint(barRect->screenRect().center()) : engine::Vector2{};
}

void PickFlight::Fly(const engine::ui::Sprite& icon, const engine::Transform& card) {
    if (!image || !rect) return;
    // A flight still under way has tweens on three targets; left alive, its fade and movement
    // would pull at the new icon.
    Tween::Kill(image.get());
    Tween::Kill(rect.get());
    Tween::Kill(&transform());
    const auto* cardRect = card.gameObject().GetComponent<engine::ui::RectTransform>();
    // The icon sits in the card's upper half.
    const engine::ui::Rect from = cardRect ? cardRect->screenRect() : engine::ui::Rect{};
    image->sprite = icon;
    image->color.a = 1;
    rect->sizeDelta = {ICON_SIZE, ICON_SIZE};
    // A card whose rectangle starts at y 100 and is 400 high puts the icon at y 380.
    rect->anchoredPosition = LayerPoint({from.center().x, from.min.y + from.height() * 0.7f});
    // An earlier flight ends at LANDING_SCALE, so the size has to be reset.
    transform().SetLocalScale(engine::Vector3::one());
    engine::Ref<PickFlight> self(this);
    // Unscaled time, since the pick is made while PowerUps holds the time scale at 0, and a
    // chained offer keeps it there.
    Tween::Scale(transform(), PULSE_SCALE, PULSE_DURATION).SetEase(Ease::OutQuad).SetUnscaledTime().OnComplete([self] {
        // The component or its parts may be gone by the time the pulse ends.
        if (!self || !self->image || !self->rect) return;
        // The bar is looked up only now, so the icon heads for where it is after the pulse.
        UiTween::AnchorPos(*self->rect, self->Destination(), FLIGHT_DURATION).SetEase(Ease::InOutQuad).SetUnscaledTime();
        Tween::Scale(self->transform(), LANDING_SCALE, FLIGHT_DURATION).SetEase(Ease::InQuad).SetUnscaledTime();
        UiTween::Fade(*self->image, 0, FLIGHT_DURATION).SetEase(Ease::InQuad).SetUnscaledTime();
    });
}
