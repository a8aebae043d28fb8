#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"

namespace engine {

/// The canvas font, found at run time: the file given with `--font`, else
/// DejaVu Sans Bold or DejaVu Sans from the system's font folders.
class Fonts {
public:
    /// Uses this file from now on. False (the current font kept) with the
    /// reason in `error` when it cannot be loaded.
    static bool UseFile(const std::filesystem::path& path, std::string* error);
    /// The font in use, loaded on first use; null when none can be found
    /// (text then draws nothing, after one line in the log).
    static const FontAtlas* Default();
    /// Where the default font is looked for, in order.
    static std::vector<std::filesystem::path> SearchPaths();

private:
    static inline std::unique_ptr<FontAtlas> font_;
    static inline bool searched_ = false;
};

}  // namespace engine
