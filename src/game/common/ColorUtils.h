#pragma once

#include "engine/core/Color.h"

/// Colour blends for hit feedback.
class ColorUtils {
public:
    /// Blends through hue, saturation and value: `value` 0 gives the first
    /// colour, 1 the second (clamped outside 0..1). The hue takes the way
    /// round the colour wheel that does not pass through red, except when the
    /// second hue lies half a turn or more below the first. Alpha is 1.
    static engine::Color Blend(float value, engine::Color firstColor, engine::Color secondColor);
};
