/*
 * Turns each pictogram shape into a white picture whose alpha is how much of every texel the shape
 * covers. PartsOf lists a shape's polygons and discs in a unit square, Draw samples them point by
 * point through Part::Covers, and TextureOf keeps the finished pictures as textures for the rest
 * of the run. Parts of one shape may overlap freely, since a sample counts once however many parts
 * hold it.
 */
#include "engine/render/Pictograms.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

namespace {

/// A filled area of a pictogram: a polygon (even-odd rule) or a disc.
struct Part {
    std::vector<Vector2> polygon;
    Vector2 centre;
    // Above zero the part is a disc and its polygon is ignored; zero makes it a polygon.
    float radius = 0;

    bool Covers(Vector2 p) const {
        if (radius > 0) return Vector2::Dot(p - centre, p - centre) <= radius * radius;
        bool inside = false;
        // Casts a ray from p towards +x and flips `inside` at each edge it crosses; j trails i, so
        // the first edge joins the last point to the first. With no points, size() - 1 wraps
        // round, but the loop never runs and j is not used.
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const Vector2& a = polygon[i];
            const Vector2& b = polygon[j];
            // The first test passes only when the edge's ends lie on different sides of p.y, so
            // b.y - a.y cannot be zero in the division. Counting a point level with p as below
            // makes a ray through a shared corner count consistently.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    }
};

Part Poly(std::vector<Vector2> points) { return Part{std::move(points), {}, 0}; }
Part Disc(Vector2 centre, float radius) { return Part{{}, centre, radius}; }
Part Box(float x0, float y0, float x1, float y1) { return Poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }

/// The parts turned by `radians` about the square's centre.
std::vector<Part> Rotated(std::vector<Part> parts, float radians) {
    // A positive angle turns anticlockwise with y up, so the boomerang's -0.3 tips it about 17
    // degrees clockwise. A disc only needs its centre moved.
    const float c = std::cos(radians), s = std::sin(radians);
    auto turn = [&](Vector2 p) {
        Vector2 d = p - Vector2{0.5f, 0.5f};
        return Vector2{0.5f + d.x * c - d.y * s, 0.5f + d.x * s + d.y * c};
    };
    for (Part& part : parts) {
        part.centre = turn(part.centre);
        for (Vector2& point : part.polygon) point = turn(point);
    }
    return parts;
}

/// An upward chevron with its tip at (0.5, tipY).
Part Chevron(float tipY) {
    // The arms end 0.5 below the tip, so tipY must be at least 0.5 to stay in the square: the
    // lower chevron, at 0.54, reaches down to 0.04.
    return Poly({{0.5f, tipY}, {0.9f, tipY - 0.32f}, {0.9f, tipY - 0.5f}, {0.5f, tipY - 0.18f}, {0.1f, tipY - 0.5f},
                 {0.1f, tipY - 0.32f}});
}

std::vector<Part> PartsOf(ui::SpriteShape shape) {
    using S = ui::SpriteShape;
    switch (shape) {
        case S::Pistol:
            return {Box(0.08f, 0.56f, 0.92f, 0.76f),                                      // slide and barrel
                    Poly({{0.14f, 0.58f}, {0.44f, 0.58f}, {0.36f, 0.14f}, {0.12f, 0.14f}}),  // grip
                    Box(0.42f, 0.44f, 0.60f, 0.50f), Box(0.56f, 0.44f, 0.60f, 0.58f)};      // trigger guard
        case S::Bolt:
            return {Poly({{0.64f, 0.97f}, {0.20f, 0.44f}, {0.46f, 0.44f}, {0.34f, 0.03f}, {0.82f, 0.58f},
                          {0.55f, 0.58f}})};
        case S::Shotgun:
            return {Box(0.30f, 0.60f, 0.96f, 0.68f), Box(0.30f, 0.71f, 0.96f, 0.79f),       // two barrels
                    Poly({{0.38f, 0.56f}, {0.04f, 0.46f}, {0.04f, 0.24f}, {0.20f, 0.30f}, {0.40f, 0.48f}}),
                    Box(0.28f, 0.54f, 0.42f, 0.82f)};                                       // receiver
        case S::Boomerang:  // tilted, as if in flight
            return Rotated({Poly({{0.06f, 0.70f}, {0.50f, 0.22f}, {0.94f, 0.70f}, {0.80f, 0.80f}, {0.50f, 0.46f},
                                  {0.20f, 0.80f}}),
                            Disc({0.13f, 0.75f}, 0.085f), Disc({0.87f, 0.75f}, 0.085f)},
                           -0.3f);
        case S::Bomb:
            return {Disc({0.44f, 0.40f}, 0.32f), Box(0.56f, 0.62f, 0.70f, 0.78f),
                    Poly({{0.64f, 0.76f}, {0.70f, 0.74f}, {0.80f, 0.86f}, {0.74f, 0.88f}}),
                    Disc({0.82f, 0.88f}, 0.07f)};  // the spark
        case S::Chevrons: return {Chevron(0.96f), Chevron(0.54f)};
        case S::Burst: {
            std::vector<Vector2> star;
            for (int i = 0; i < 16; ++i) {
                // Starts at a quarter turn so the first point is a tip straight up, at (0.5,
                // 0.97). Even points lie on the outer radius and odd ones on the inner, which
                // gives eight spikes.
                float angle = 3.14159265f * 2 * i / 16 + 3.14159265f / 2;
                float r = i % 2 == 0 ? 0.47f : 0.22f;
                star.push_back({0.5f + r * std::cos(angle), 0.5f + r * std::sin(angle)});
            }
            return {Poly(std::move(star))};
        }
        case S::Heart:
            return {Disc({0.30f, 0.64f}, 0.23f), Disc({0.70f, 0.64f}, 0.23f),
                    Poly({{0.08f, 0.58f}, {0.92f, 0.58f}, {0.50f, 0.08f}})};
        // A shape without a case has no parts, so Draw leaves its picture fully clear.
        default: return {};
    }
}

}  // namespace

Image Pictograms::Draw(ui::SpriteShape shape, int size) {
    if (!ui::IsPictogram(shape) || size <= 0) return {};
    const std::vector<Part> parts = PartsOf(shape);
    constexpr int SAMPLES = 4;  // per side of a texel
    Image image(size, size, Color(1, 1, 1, 0));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int covered = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    // Samples sit at the middles of a 4 by 4 grid in the texel, at 0.125, 0.375,
                    // 0.625 and 0.875 of its side. Row 0 is the bottom of the unit square.
                    Vector2 p{(x + (sx + 0.5f) / SAMPLES) / size, (y + (sy + 0.5f) / SAMPLES) / size};
                    for (const Part& part : parts)
                        if (part.Covers(p)) {
                            ++covered;
                            // Stops at the first part that holds the sample; otherwise overlaps
                            // would push the count past 16 and alpha past 1.
                            break;
                        }
                }
            // Alpha is the covered share: 8 of the 16 samples give 0.5.
            image.SetPixel(x, y, {1, 1, 1, covered / float(SAMPLES * SAMPLES)});
        }
    return image;
}

const std::shared_ptr<Texture>& Pictograms::TextureOf(ui::SpriteShape shape) {
    // The first call draws every pictogram, whatever shape it asks for; later calls only look up.
    // The array is static, so the returned references stay valid.
    static const auto textures = [] {
        std::array<std::shared_ptr<Texture>, ui::PICTOGRAM_COUNT> all;
        for (int i = 0; i < ui::PICTOGRAM_COUNT; ++i) all[i] = std::make_shared<Texture>(Draw(ui::PictogramAt(i)));
        return all;
    }();
    if (!ui::IsPictogram(shape)) return Texture::White();
    // The array starts at the first pictogram, so its enum value is subtracted. This needs the
    // pictograms to be consecutive in the enum, in the order PictogramAt gives them.
    return textures[static_cast<size_t>(shape) - static_cast<size_t>(ui::FIRST_PICTOGRAM)];
}

}  // namespace engine
