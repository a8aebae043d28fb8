/*
 * Holds a frame as a flat array of RGBA bytes and converts to and from float colours at its edges.
 * WritePng flips the rows into a copy, has stb encode that into memory through AppendToVector, and
 * then writes the file itself, as stb's own file output is compiled out.
 */
#include "engine/render/Image.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <fstream>

namespace engine {

namespace {
// The cast truncates, so adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
// Clamping first keeps out-of-range colours from wrapping.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void AppendToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

// Negative sizes become 0. The buffer is sized from the clamped members, which works because they
// are declared before pixels_.
Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * height_ * 4) {
    const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = px[i % 4];
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

bool Image::WritePng(const std::filesystem::path& path, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (empty()) return fail("there is no frame to write");
    const size_t stride = size_t(width_) * 4;
    std::vector<uint8_t> topDown(pixels_.size());
    // Output row y comes from stored row height - 1 - y: with 3 rows, output row 0 copies row 2.
    for (int y = 0; y < height_; ++y)
        std::copy_n(pixels_.data() + size_t(height_ - 1 - y) * stride, stride, topDown.data() + y * stride);
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(AppendToVector, &png, width_, height_, 4, topDown.data(), int(stride)))
        return fail("PNG encoding failed");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return fail("cannot open " + path.string() + " for writing");
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file) return fail("cannot write " + path.string());
    return true;
}

}  // namespace engine
