#pragma once

#include <string>

namespace app {

/// Loads the game's data files the way the game will, ahead of play, so a
/// broken one (or a designer's override that names nothing or holds a value
/// its field refuses) is told at once, in one line, instead of in the middle
/// of a run. The component types must be registered first.
class DataCheck {
public:
    /// One data file by its resource path ("Templates/ToughEnemy"), with the
    /// loader of its kind: a sound, the publisher's settings, or a template
    /// or scene. False with `error` naming the file and the JSON path.
    static bool Load(const std::string& path, std::string& error);
    /// Every data file under the resources folder; false with the first error.
    static bool LoadAll(std::string& error);
};

}  // namespace app
