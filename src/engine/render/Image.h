#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

/// RGBA pixels, 8 bits a channel. Row 0 is the bottom row, as OpenGL reads
/// frames and as pointer positions count (origin bottom-left).
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    /// Writes a PNG (top row first, as image files expect). False with the
    /// reason in `error` when the file cannot be written.
    bool WritePng(const std::filesystem::path& path, std::string* error = nullptr) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
