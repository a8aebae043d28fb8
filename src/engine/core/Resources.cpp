#include "engine/core/Resources.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/core/Template.h"

namespace engine {

namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root = "resources";
    return root;
}
struct Cached {
    std::unique_ptr<Template> data;
    uint64_t order;  ///< when its load began
};
std::map<std::string, Cached, std::less<>>& Cache() {
    static std::map<std::string, Cached, std::less<>> cache;
    return cache;
}
std::map<std::string, std::shared_ptr<const void>, std::less<>>& Assets() {
    static std::map<std::string, std::shared_ptr<const void>, std::less<>> assets;
    return assets;
}
std::map<std::string, nlohmann::json, std::less<>>& ReadAheadStore() {
    static std::map<std::string, nlohmann::json, std::less<>> store;
    return store;
}
bool KnownOrRead(std::string_view path) { return Cache().contains(path) || ReadAheadStore().contains(path); }
/// The folders at the top of the resources, listed once: a string can name a
/// data file only if it starts with one of them ("Templates/XP"), which spares
/// a look at the disk for every object path and label.
std::optional<std::vector<std::string>>& TopFoldersCache() {
    static std::optional<std::vector<std::string>> folders;
    return folders;
}
const std::vector<std::string>& TopFolders() {
    auto& folders = TopFoldersCache();
    if (folders) return *folders;
    folders.emplace();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(Root(), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) folders->push_back(it->path().filename().string());
    return *folders;
}
/// Strings of a data file that may name other data files (templates, mostly).
void CollectNamedFiles(const nlohmann::json& node, const std::vector<std::string>& folders,
                       std::vector<std::string>& out) {
    if (node.is_structured()) {
        for (const auto& child : node) CollectNamedFiles(child, folders, out);
        return;
    }
    if (!node.is_string()) return;
    const auto& text = node.get_ref<const std::string&>();
    size_t slash = text.find('/');
    if (slash == std::string::npos || text.find("..") != std::string::npos) return;
    if (std::find(folders.begin(), folders.end(), std::string_view(text).substr(0, slash)) == folders.end()) return;
    // Whether the file exists is found out when it is read, in a later step.
    if (!KnownOrRead(text) && std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
}
std::vector<DataOverride>& Overrides() {
    static std::vector<DataOverride> overrides;
    return overrides;
}
uint64_t nextOrder = 0;
}  // namespace

bool Resources::Exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::status(file, ec).type() != std::filesystem::file_type::not_found;
}

namespace {
std::string& LastError() {
    static std::string error;
    return error;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    Root() = std::move(root);
    Unload();
    LastError().clear();
}

const std::filesystem::path& Resources::root() { return Root(); }

void Resources::Unload() {
    Cache().clear();
    Assets().clear();
    ReadAheadStore().clear();
    TopFoldersCache().reset();
}

void Resources::Forget(std::string_view path) {
    if (auto it = Cache().find(path); it != Cache().end()) Cache().erase(it);
    if (auto it = ReadAheadStore().find(path); it != ReadAheadStore().end()) ReadAheadStore().erase(it);
    LastError().clear();
}

std::vector<std::string> Resources::ReadAhead(std::string_view path) {
    std::vector<std::string> named;
    nlohmann::json data;
    std::string ignored;
    if (KnownOrRead(path) || !ReadJson(path, data, ignored)) return named;
    CollectNamedFiles(data, TopFolders(), named);
    ReadAheadStore().emplace(std::string(path), std::move(data));
    return named;
}

std::filesystem::path Resources::FileOf(std::string_view path) { return Root() / (std::string(path) + ".json"); }

bool Resources::ReadJson(std::string_view path, nlohmann::json& out, std::string& error) {
    if (auto read = ReadAheadStore().find(path); read != ReadAheadStore().end()) {
        out = std::move(read->second);
        ReadAheadStore().erase(read);
        return true;
    }
    std::filesystem::path file = FileOf(path);
    if (!Exists(file)) {
        error = file.string() + ": no such data file for '" + std::string(path) + "'";
        return false;
    }
    // What is there but no file to read (a folder, a FIFO, a symlink loop) is refused with its reason.
    auto data = JsonText::ReadFile(file, error);
    if (!data) return false;
    for (const DataOverride& o : Overrides())
        if (o.file == path && !o.ApplyTo(*data, error)) {
            error = file.string() + ": " + error;
            return false;
        }
    out = std::move(*data);
    return true;
}

void Resources::SetOverrides(std::vector<DataOverride> overrides) { Overrides() = std::move(overrides); }

const std::vector<DataOverride>& Resources::overrides() { return Overrides(); }

bool Resources::ReportLoadError(const std::string& error) {
    if (error.empty()) return true;
    LastError() = error;
    Debug::LogError(error);
    return false;
}

std::shared_ptr<const void> Resources::CachedAsset(std::string_view path) {
    auto it = Assets().find(path);
    return it == Assets().end() ? nullptr : it->second;
}

void Resources::StoreAsset(std::string_view path, std::shared_ptr<const void> asset) {
    Assets()[std::string(path)] = std::move(asset);
}

const std::string& Resources::lastError() { return LastError(); }

const Template* Resources::LoadQuiet(std::string_view path, std::string& error) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.data.get();

    nlohmann::json data;
    if (!ReadJson(path, data, error)) return nullptr;
    std::filesystem::path file = FileOf(path);
    // Cached before validation, so templates that name each other resolve.
    auto* t = new Template(std::string(path), file, std::move(data));
    const uint64_t order = nextOrder++;
    cache[std::string(path)] = {std::unique_ptr<Template>(t), order};
    if (std::string e = t->Validate(); !e.empty()) {
        error = e;
        // What was loaded on the way may name this file: it goes too.
        std::erase_if(cache, [order](const auto& entry) { return entry.second.order >= order; });
        return nullptr;
    }
    return t;
}

const Template* Resources::Load(std::string_view path, DataKind kind) {
    std::string error;
    const Template* t = LoadQuiet(path, error);
    if (t && kind != DataKind::Any && t->isScene() != (kind == DataKind::Scene)) {
        error = t->file().string() + ": /: " + (t->isScene() ? "a scene, not a template" : "a template, not a scene");
        t = nullptr;
    }
    ReportLoadError(error);
    return t;
}

int Resources::Count(std::string_view folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(Root() / folder, ec), end;
    if (ec) return 0;
    int n = 0;
    for (; it != end; it.increment(ec))
        // Whatever else bears the name is counted, so that loading it says what is wrong.
        if (it->path().extension() == ".json" && !it->is_directory(ec)) ++n;
    return n;
}

}  // namespace engine
