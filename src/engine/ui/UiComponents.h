#pragma once

namespace engine {

/// Makes the overlay's components nameable in scenes and templates:
/// "Canvas", "RectTransform", "CanvasGroup", "Image", "Text", "Slider", "Button".
void RegisterUiComponents();

}  // namespace engine
