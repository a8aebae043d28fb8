/*
 * Keeps one font for the whole program, set by UseFile or by a search that Default runs at most
 * once.
 */
#include "engine/render/Fonts.h"

#include "engine/core/Debug.h"

namespace engine {

bool Fonts::UseFile(const std::filesystem::path& path, std::string* error) {
    auto font = FontAtlas::Load(path, error);
    if (!font) return false;
    // Frees the previous atlas, so pointers obtained earlier from Default() must not be used after
    // this.
    font_ = std::move(font);
    searched_ = true;
    return true;
}

std::vector<std::filesystem::path> Fonts::SearchPaths() {
    std::vector<std::filesystem::path> paths;
    // Folders outrank weights: a regular face in the first folder is tried before a bold one in
    // the second.
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/local/share/fonts/truetype/dejavu",
                            "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu"})
        for (const char* file : {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"})
            paths.push_back(std::filesystem::path(dir) / file);
    return paths;
}

const FontAtlas* Fonts::Default() {
    if (!searched_) {
        // Set before searching, so a fruitless search and its warning are not repeated on every
        // call.
        searched_ = true;
        for (const auto& path : SearchPaths()) {
            std::error_code ec;
            if (!std::filesystem::exists(path, ec)) continue;
            font_ = FontAtlas::Load(path, nullptr);
            if (font_) break;
        }
        if (!font_) Debug::LogWarning("No DejaVu font found (install fonts-dejavu-core or pass --font FILE); text is not drawn.");
    }
    return font_.get();
}

}  // namespace engine
