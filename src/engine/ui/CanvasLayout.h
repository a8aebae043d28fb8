#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/CanvasDrawItem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;

/// A graphic of the overlay where this frame's layout puts it.
struct CanvasElement {
    Graphic* graphic = nullptr;
    Rect screenRect;
    float pixelsPerUnit = 1;   ///< vertical screen pixels per unit of the element (canvas and local scales)
    float groupAlpha = 1;      ///< the alphas of the canvas groups on and above it, multiplied
    bool catchesInput = true;  ///< no canvas group on or above it lets the pointer through
};

/// Lays out every canvas: the graphics of the active objects below each
/// root canvas, in drawing order (canvases by sorting order; each tree depth
/// first, a parent before its children, children in order). Later elements
/// are drawn over earlier ones and are hit first.
class CanvasLayout {
public:
    /// Replaces `out` with this frame's elements.
    void Collect(std::vector<CanvasElement>& out);
    /// Replaces `out` with what the renderer draws: the visible elements only.
    void CollectDrawItems(std::vector<CanvasDrawItem>& out);
    /// The object of the topmost graphic at a screen point that catches the
    /// pointer, among elements from Collect; null when nothing does.
    static GameObject* Raycast(const std::vector<CanvasElement>& elements, Vector2 screenPoint);

private:
    std::vector<Canvas*> canvases_;
    std::vector<CanvasElement> elements_;
};

}  // namespace engine::ui
