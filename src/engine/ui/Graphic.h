#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine::ui {

/// Something drawn on a canvas, filling its RectTransform: an image or a
/// text. A graphic with `raycastTarget` catches the pointer where it covers
/// the screen (its alpha does not matter; a canvas group can let it through).
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

protected:
    Graphic() = default;
};

}  // namespace engine::ui
