/*
 * Binds the group's two settings to the names they carry in scene data.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/FieldReaders.h"

namespace engine::ui {

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    f.Field("alpha", &CanvasGroup::alpha).Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine::ui
