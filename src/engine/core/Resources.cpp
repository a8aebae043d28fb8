#include "engine/core/Resources.h"

#include <fstream>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Template.h"

namespace engine {

namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root = "resources";
    return root;
}
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> cache;
    return cache;
}
std::string& LastError() {
    static std::string error;
    return error;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    Root() = std::move(root);
    Unload();
}

const std::filesystem::path& Resources::root() { return Root(); }

void Resources::Unload() { Cache().clear(); }

const std::string& Resources::lastError() { return LastError(); }

const Template* Resources::LoadQuiet(std::string_view path, std::string& error) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();

    std::filesystem::path file = Root() / (std::string(path) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": no such data file for '" + std::string(path) + "'";
        return nullptr;
    }
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        // Parse again with exceptions only to get the position of the fault.
        in.clear();
        in.seekg(0);
        try {
            [[maybe_unused]] auto ignored = nlohmann::json::parse(in);
        } catch (const nlohmann::json::parse_error& e) {
            error = file.string() + ": " + e.what();
        }
        return nullptr;
    }
    // Cached before validation, so templates that name each other resolve.
    auto* t = new Template(std::string(path), file, std::move(data));
    std::string key(path);
    cache[key].reset(t);
    if (std::string e = t->Validate(); !e.empty()) {
        error = e;
        cache.erase(key);
        return nullptr;
    }
    return t;
}

const Template* Resources::Load(std::string_view path) {
    std::string error;
    const Template* t = LoadQuiet(path, error);
    if (!t) {
        LastError() = error;
        Debug::LogError(error);
    }
    return t;
}

int Resources::Count(std::string_view folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(Root() / folder, ec), end;
    if (ec) return 0;
    int n = 0;
    for (; it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") ++n;
    return n;
}

}  // namespace engine
