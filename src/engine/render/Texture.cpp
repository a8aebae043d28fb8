/*
 * Gives textures their ids and generates the built-in pictures. Each picture is built on the first
 * call of its function and kept in a static, so its callers share one texture and an edit to it
 * affects them all. The round ones are white with their shape in the alpha channel, which leaves
 * the tint to the draw colour.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {
uint32_t NextTextureId() {
    // Atomic, so textures created on different threads still get different ids.
    static std::atomic<uint32_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture(Image image) : id_(NextTextureId()), image_(std::move(image)) {}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = std::make_shared<Texture>(Image(1, 1, Color::white()));
    return white;
}

const std::shared_ptr<Texture>& Texture::SoftCircle() {
    static const std::shared_ptr<Texture> circle = [] {
        const int size = 64;
        Image image(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Maps texel centres to -1..1: x = 0 gives about -0.984 and x = 63 about 0.984,
                // which keeps the spot symmetric.
                float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Smooth fall-off from 40% of the radius to the rim.
                float t = Mathf::Clamp01((1 - d) / 0.6f);
                // Smoothstep flattens both ends of the fade: at distance 0.85, t is 0.25 and alpha
                // about 0.16.
                image.SetPixel(x, y, {1, 1, 1, t * t * (3 - 2 * t)});
            }
        return std::make_shared<Texture>(std::move(image));
    }();
    return circle;
}

const std::shared_ptr<Texture>& Texture::Circle() {
    static const std::shared_ptr<Texture> circle = [] {
        const int size = 128;
        Image image(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
                // One texel of soft rim against jagged edges.
                float edge = (1 - std::sqrt(dx * dx + dy * dy)) * size * 0.5f;
                // `edge` is the distance inside the rim in texels: half a texel in gives alpha
                // 0.5, one or more is opaque, and outside is clear.
                image.SetPixel(x, y, {1, 1, 1, Mathf::Clamp01(edge)});
            }
        return std::make_shared<Texture>(std::move(image));
    }();
    return circle;
}

const std::shared_ptr<Texture>& Texture::Ring() {
    static const std::shared_ptr<Texture> ring = [] {
        const int size = 128;
        Image image(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
                // Brightest at 85% of the radius, gone at the rim and at 55%.
                float t = Mathf::Clamp01(1 - std::fabs(std::sqrt(dx * dx + dy * dy) - 0.85f) / 0.15f);
                // t falls to 0 at 0.15 either side of its peak, so the band spans distances 0.70
                // to 1.0.
                image.SetPixel(x, y, {1, 1, 1, t * t * (3 - 2 * t)});
            }
        return std::make_shared<Texture>(std::move(image));
    }();
    return ring;
}

}  // namespace engine
