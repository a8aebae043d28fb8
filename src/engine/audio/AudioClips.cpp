#include "engine/audio/AudioClips.h"

#include <filesystem>
#include <map>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
// Clips never move once made: components and voices keep pointers to them.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    return clips;
}
int nextId = 0;
}  // namespace

const AudioClip* AudioClips::Load(std::string_view path, std::string& error) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    const std::string file = std::string(path) + ".json";
    // Through the resources, so a sound read ahead by a background scene load is not read again.
    nlohmann::json data;
    std::string readError;
    if (!Resources::ReadJson(path, data, readError)) {
        std::error_code ec;
        error = std::filesystem::exists(Resources::FileOf(path), ec) ? readError : file + ": no such sound";
        return nullptr;
    }
    std::string what;
    auto clip = SoundSynth::Render(data, what);
    if (!clip) {
        error = file + ": " + what;
        return nullptr;
    }
    clip->name = std::string(path);
    clip->id = nextId++;
    // Heard sound is made now, while the scene loads, rather than at its
    // first start in the middle of play; a game nobody hears never makes it.
    if (const AudioSystem* audio = AudioSystem::current(); audio && audio->heard()) clip->samples();
    return cache.emplace(std::string(path), std::move(clip)).first->second.get();
}

std::string FieldReader<AudioClipRef>::Read(const nlohmann::json& j, AudioClipRef& out, FieldContext&) {
    if (j.is_null()) {
        out = {};
        return {};
    }
    if (!j.is_string()) return "expected a sound path";
    std::string error;
    out.clip = AudioClips::Load(j.get<std::string>(), error);
    return out.clip ? "" : error;
}

}  // namespace engine
