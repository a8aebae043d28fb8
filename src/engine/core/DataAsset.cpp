#include "engine/core/DataAsset.h"

#include <algorithm>

namespace engine {

namespace {
/// Assets may name templates; they hold no objects of their own.
class AssetContext final : public FieldContext {
public:
    const Template* LoadTemplate(const std::string& path, std::string& error) override {
        return Resources::LoadQuiet(path, error);
    }
    bool HasObject(const std::string&) const override { return false; }
    void Defer(const std::string&, std::function<void(GameObject*)>) override {}
};
}  // namespace

namespace detail {

std::string ReadDataAsset(std::string_view path, void* asset, const std::vector<AssetFieldSpec>& specs) {
    nlohmann::json data;
    std::string error;
    if (!Resources::ReadJson(path, data, error)) return error;
    std::string file = Resources::FileOf(path).string();
    if (!data.is_object()) return file + ": /: expected an object of named values";
    AssetContext ctx;
    for (const auto& item : data.items()) {
        // Named, not structured bindings: the browser build's compiler lets no lambda capture those.
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        auto field = std::find_if(specs.begin(), specs.end(), [&](const AssetFieldSpec& s) { return s.name == key; });
        if (field == specs.end()) return file + ": /" + key + ": unknown value";
        if (std::string e = field->read(asset, value, ctx); !e.empty()) return file + ": /" + key + ": " + e;
    }
    return {};
}

}  // namespace detail

}  // namespace engine
