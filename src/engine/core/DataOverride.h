#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

/// One value of a data file replaced as the file is read, without editing
/// it: a designer's variant ("Templates/ToughEnemy", "components/Enemy/maxHp",
/// 2). A step of the path names an object's key; in a list it names the
/// entry at an index, or the one whose "type" (a component) or "name" (a
/// child object) it is. The last key may be one the file leaves out; the
/// file's own checks then judge it, as they judge the file's values.
struct DataOverride {
    std::string file;                ///< resource path without extension ("Templates/ToughEnemy")
    std::vector<std::string> steps;  ///< "components", "Enemy", "maxHp"
    nlohmann::json value;

    /// "Templates/ToughEnemy.json:components/Enemy/maxHp=2", as a user writes it back.
    std::string Text() const;
    /// Sets the value in a file's data; false with `error` naming the JSON
    /// path of the step that leads nowhere ("/components: nothing named ...").
    bool ApplyTo(nlohmann::json& data, std::string& error) const;
    /// Reads "FILE:PATH=VALUE" (FILE with or without ".json"; VALUE as JSON,
    /// else as a string); false with `error` saying what is wrong.
    static bool Parse(const std::string& text, DataOverride& out, std::string& error);
};

}  // namespace engine
