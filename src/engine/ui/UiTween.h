#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tweener.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;
class Text;

/// Tweens of the overlay's values (see engine::Tween for what every tween
/// does). The animated component is the tween's owner and its target, so
/// engine::Tween::Kill(&group) stops a fade. Scale an element with
/// engine::Tween::Scale on its transform.
class UiTween {
public:
    /// The group's alpha.
    static Tweener Fade(CanvasGroup& group, float to, float duration);
    /// The alpha of an image's or a text's colour alone.
    static Tweener Fade(Graphic& graphic, float to, float duration);
    /// An image's or a text's colour.
    static Tweener GraphicColor(Graphic& graphic, Color to, float duration);
    static Tweener AnchorPos(RectTransform& rect, Vector2 to, float duration);
    static Tweener SizeDelta(RectTransform& rect, Vector2 to, float duration);
    static Tweener FontSize(Text& text, float to, float duration);
};

}  // namespace engine::ui
