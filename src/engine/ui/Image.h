#pragma once

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

/// A sprite stretched over the element's rectangle, tinted by `color`.
class Image final : public Graphic {
public:
    Sprite sprite;

    static void Describe(Fields<Image>& f);
};

}  // namespace engine::ui
