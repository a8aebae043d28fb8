/*
 * Blends colours and converts between RGB and HSV, with hue held as a fraction of a circle of six
 * sectors that starts at red.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

Color Color::Lerp(Color a, Color b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // A grey has no hue, and the divisions below would divide by zero.
    if (d <= 0) {
        h = 0;
        return;
    }
    float sixths;
    if (mx == c.r)
        sixths = (c.g - c.b) / d;
    else if (mx == c.g)
        sixths = 2 + (c.b - c.r) / d;
    else
        sixths = 4 + (c.r - c.g) / d;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 sixths, which wraps to about
    // 0.917.
    h = Mathf::Repeat(sixths / 6.0f, 1.0f);
    if (h >= 1.0f) h = 0;
}

Color Color::HSVToRGB(float h, float s, float v) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Hue 0.5 gives sector 3 with f = 0, so {p, q, v} is cyan at full s and v.
    int sector = static_cast<int>(std::floor(h)) % 6;
    float f = h - std::floor(h);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace engine
