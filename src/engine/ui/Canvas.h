#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectPlacement.h"

namespace engine::ui {

/// The root of a screen overlay. Its rectangle covers the screen; designers
/// lay it out for the reference resolution, and it is scaled so that the
/// width, the height or a blend of the two (`matchWidthOrHeight` 0, 1 or in
/// between) matches the screen, at most (`fitReference`) so much that none of
/// the reference rectangle falls off the screen. Everything below it with a
/// RectTransform is laid out in it; canvases draw in `sortingOrder`, then in
/// creation order.
class Canvas final : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    /// 0 keeps the reference width on the screen, 1 the height; in between
    /// blends them on a logarithmic scale.
    float matchWidthOrHeight = 0;
    /// Keeps the whole reference rectangle on every screen shape: the scale
    /// never exceeds what fits it, so on a screen taller or wider than the
    /// reference the canvas grows along that side instead of cutting the other.
    bool fitReference = false;
    int sortingOrder = 0;

    static void Describe(Fields<Canvas>& f);

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The canvas's extent in its units (the screen divided by the scale).
    Vector2 size() const;
    /// Its rectangle around its centre and the map to screen pixels.
    RectPlacement placement() const { return ScreenPlacement(scaleFactor()); }
    /// A canvas inside another is laid out as a plain element of its parent.
    bool isRootCanvas() const;

    /// The whole screen as a rectangle of `pixelsPerUnit` pixels per unit,
    /// centred on the screen.
    static RectPlacement ScreenPlacement(float pixelsPerUnit);
    /// Active root canvases in drawing order (replaces the list's contents).
    static void RootCanvases(std::vector<Canvas*>& out);

    void OnCreate() override;
    void OnDestroy() override;
    ~Canvas() override;

private:
    void Unregister();
    static inline std::vector<Canvas*> all_;  // creation order
};

}  // namespace engine::ui
