/*
 * Names the image's data fields, including the two it inherits from Graphic.
 */
#include "engine/ui/Image.h"

#include "engine/core/FieldReaders.h"

namespace engine::ui {

void Image::Describe(Fields<Image>& f) {
    f.Field("sprite", &Image::sprite).Field("color", &Image::color).Field("raycastTarget", &Image::raycastTarget);
}

}  // namespace engine::ui
