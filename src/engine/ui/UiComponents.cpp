/*
 * Ties each overlay component type to the name that data uses for it.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents() {
    // These strings appear in scenes and templates, so changing one breaks the data that uses it,
    // while a C++ class can be renamed freely.
    ComponentRegistry::Add<ui::Canvas>("Canvas");
    ComponentRegistry::Add<ui::RectTransform>("RectTransform");
    ComponentRegistry::Add<ui::CanvasGroup>("CanvasGroup");
    ComponentRegistry::Add<ui::Image>("Image");
    ComponentRegistry::Add<ui::Text>("Text");
    ComponentRegistry::Add<ui::Slider>("Slider");
    ComponentRegistry::Add<ui::Button>("Button");
}

}  // namespace engine
