/*
 * Mixes two colours in HSV space, with special care for the circular hue.
 */
#include "game/common/ColorUtils.h"

#include "engine/core/Mathf.h"

engine::Color ColorUtils::Blend(float value, engine::Color firstColor, engine::Color secondColor) {
    float t = engine::Mathf::Clamp01(value);
    float hA, sA, vA, hB, sB, vB;
    engine::Color::RGBToHSV(firstColor, hA, sA, vA);
    engine::Color::RGBToHSV(secondColor, hB, sB, vB);
    float d = 1 - hA + hB;
    // Hues 0.9 and 0.1 give d = 0.2 and step 0.2; at t = 0.75 h reaches 1.05 and wraps to 0.05.
    float step = d > 0.5f ? d - 1 : d;
    float h = hA + t * step;
    if (h >= 1) h -= 1;
    float s = sA + t * (sB - sA);
    float v = vA + t * (vB - vA);
    return engine::Color::HSVToRGB(h, s, v);
}
