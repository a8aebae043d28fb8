#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

/// Confirms a power-up pick: the picked card's icon pulses where the card
/// was, then flies into the XP bar under the character, shrinking and
/// fading, while play goes on. Its object is an image in a rectangle that
/// covers the screen; nothing here catches the pointer.
class PickFlight final : public engine::Component {
public:
    static constexpr float ICON_SIZE = 200;       ///< canvas units, as on the card
    static constexpr float PULSE_SCALE = 1.3f;
    static constexpr float PULSE_DURATION = 0.12f;  ///< seconds of real time
    static constexpr float FLIGHT_DURATION = 0.4f;  ///< seconds of real time
    static constexpr float LANDING_SCALE = 0.2f;

    /// Sends `icon` from the middle of `card` to the XP bar.
    void Fly(const engine::ui::Sprite& icon, const engine::Transform& card);
    /// Whether an icon is on its way.
    bool IsFlying() const;

    void OnCreate() override;

private:
    /// A screen point in the flight's own layer, or the layer's middle.
    engine::Vector2 LayerPoint(engine::Vector2 screen) const;
    engine::Vector2 Destination() const;

    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::RectTransform> rect;
};
