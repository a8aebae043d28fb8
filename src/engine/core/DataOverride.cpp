/*
 * Turns a FILE:PATH=VALUE text into steps and a JSON value, and later walks those steps through a
 * file's data to set it. Parse checks only the text; whether the path leads anywhere shows in
 * ApplyTo. A key is created at the last step alone, so an ApplyTo that returns false leaves the
 * data unchanged.
 */
#include "engine/core/DataOverride.h"

#include <charconv>

namespace engine {

namespace {

/// The entry of a list a step names: by index, else by "type", else by "name".
nlohmann::json* Entry(nlohmann::json& list, const std::string& step) {
    size_t index = 0;
    auto [end, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
    // Only a step that is a number to its end counts as an index: "2" picks the third entry or
    // nothing, while "2x" is looked up by type and name.
    if (ec == std::errc() && end == step.data() + step.size()) return index < list.size() ? &list[index] : nullptr;
    // The whole list is searched by type before any name is compared, so a type match further down
    // wins over an earlier name.
    for (const char* key : {"type", "name"})
        for (auto& entry : list)
            if (entry.is_object() && entry.value(key, "") == step) return &entry;
    return nullptr;
}

}  // namespace

std::string DataOverride::Text() const {
    std::string path;
    for (const std::string& step : steps) path += (path.empty() ? "" : "/") + step;
    return file + ".json:" + path + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
}

bool DataOverride::ApplyTo(nlohmann::json& data, std::string& error) const {
    nlohmann::json* node = &data;
    std::string at;
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string& step = steps[i];
        const bool last = i + 1 == steps.size();
        nlohmann::json* next = nullptr;
        if (node->is_array()) {
            next = Entry(*node, step);
        } else if (node->is_object()) {
            // The last key may be new: a value the file leaves at its default.
            if (node->contains(step) || last) next = &(*node)[step];
        }
        if (!next) {
            error = (at.empty() ? "/" : at) + ": nothing named '" + step + "' to set";
            return false;
        }
        at += "/" + step;
        node = next;
    }
    *node = value;
    return true;
}

bool DataOverride::Parse(const std::string& text, DataOverride& out, std::string& error) {
    // The first '=' after the first ':' splits the text, so VALUE may hold both signs itself.
    const size_t colon = text.find(':'), equals = text.find('=', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || equals == std::string::npos || colon == 0 || equals == colon + 1) {
        error = "takes FILE:PATH=VALUE (as Templates/ToughEnemy.json:components/Enemy/maxHp=2), not '" + text + "'";
        return false;
    }
    out = {};
    out.file = text.substr(0, colon);
    if (out.file.size() > 5 && out.file.ends_with(".json")) out.file.resize(out.file.size() - 5);
    if (out.file.find("..") != std::string::npos || out.file.front() == '/') {
        error = "names a data file under the resources, not '" + text.substr(0, colon) + "'";
        return false;
    }
    const std::string path = text.substr(colon + 1, equals - colon - 1);
    // With <= a trailing slash is still seen: "a/" has size 2, and start reaches 2 as an empty
    // step.
    for (size_t start = 0; start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        if (slash == start) {
            error = "has an empty step in the path '" + path + "'";
            return false;
        }
        out.steps.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    const std::string value = text.substr(equals + 1);
    // Parsing without exceptions gives a discarded value for plain words: 2 becomes a number, fast
    // stays a string.
    out.value = nlohmann::json::parse(value, nullptr, false);
    if (out.value.is_discarded()) out.value = value;
    return true;
}

}  // namespace engine
