#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldReaders.h"
#include "engine/core/Resources.h"

namespace engine {

/// One designer value of a data asset.
struct AssetFieldSpec {
    std::string name;
    std::function<std::string(void*, const nlohmann::json&, FieldContext&)> read;
};

/// The value list of data asset type T, declared once next to the type in
/// `static void Describe(engine::AssetFields<T>&)`, as components declare theirs.
template <class T>
class AssetFields {
public:
    explicit AssetFields(std::vector<AssetFieldSpec>& specs) : specs_(specs) {}

    template <class V>
    AssetFields& Field(const char* name, V T::*member) {
        specs_.push_back({name, [member](void* asset, const nlohmann::json& j, FieldContext& ctx) {
                              return FieldReader<V>::Read(j, static_cast<T*>(asset)->*member, ctx);
                          }});
        return *this;
    }

private:
    std::vector<AssetFieldSpec>& specs_;
};

namespace detail {
/// Reads the data file at `path` into `asset` through `specs`; empty on
/// success, else one line naming the file and the JSON path.
std::string ReadDataAsset(std::string_view path, void* asset, const std::vector<AssetFieldSpec>& specs);
}  // namespace detail

/// Designer data that is no object (settings and the like): a JSON object of
/// named values under the resources, read into a T with its defaults for the
/// values it leaves out. Loaded once per path; null, with one line in the
/// log, when the file is missing or holds a value T does not know.
///
///     struct AudioSettings {
///         bool music = true;
///         static void Describe(engine::AssetFields<AudioSettings>& f) { f.Field("music", &AudioSettings::music); }
///     };
///     const AudioSettings* s = engine::LoadDataAsset<AudioSettings>("Audio/Settings");
template <class T>
const T* LoadDataAsset(std::string_view path) {
    if (auto cached = Resources::CachedAsset(path)) return static_cast<const T*>(cached.get());
    static const std::vector<AssetFieldSpec> specs = [] {
        std::vector<AssetFieldSpec> out;
        AssetFields<T> fields(out);
        T::Describe(fields);
        return out;
    }();
    auto asset = std::make_shared<T>();
    if (!Resources::ReportLoadError(detail::ReadDataAsset(path, asset.get(), specs))) return nullptr;
    Resources::StoreAsset(path, asset);
    return asset.get();
}

}  // namespace engine
