/*
 * Decides whether the next append would pass the limit and, if so, shifts the numbered copies up
 * by one and frees the file's own name.
 */
#include "engine/core/FileRotation.h"

#include <string>

namespace engine {

namespace {
std::filesystem::path Numbered(const std::filesystem::path& file, int n) {
    std::filesystem::path p = file;
    p += "." + std::to_string(n);
    return p;
}
}  // namespace

bool FileRotation::BeforeAppend(const std::filesystem::path& file, uintmax_t size, uintmax_t bytes) const {
    if (size == 0 || size + bytes <= maxBytes_) return false;
    std::error_code ec;
    std::filesystem::remove(Numbered(file, keep_), ec);
    // Runs from the highest number down so no copy is overwritten: with three kept, .2 becomes .3,
    // then .1 becomes .2.
    for (int n = keep_ - 1; n >= 1; --n) std::filesystem::rename(Numbered(file, n), Numbered(file, n + 1), ec);
    // This call resets `ec`, so missing older copies don't count as failure.
    std::filesystem::rename(file, Numbered(file, 1), ec);
    // A folder that refuses the rename keeps the one growing file: no line is lost.
    return !ec;
}

bool FileRotation::BeforeAppend(const std::filesystem::path& file, uintmax_t bytes) const {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    return !ec && BeforeAppend(file, size, bytes);
}

}  // namespace engine
