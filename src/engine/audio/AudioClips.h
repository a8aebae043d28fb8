#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"

namespace engine {

/// The game's sounds, synthesised once from their data files under the
/// resources folder ("Sounds/Shot" is Sounds/Shot.json) and kept for the
/// process. They are made as they load when the sound is heard (an output or
/// a recording), else only when first mixed: a headless run never pays for them.
class AudioClips {
public:
    /// The clip, made on first use; null with `error` set ("file: /json/path:
    /// what") when its file is missing or broken.
    static const AudioClip* Load(std::string_view path, std::string& error);
};

/// A clip named by a designer field ("Sounds/Shot"); made with the template
/// that names it, so a missing or broken sound fails at load time.
struct AudioClipRef {
    const AudioClip* clip = nullptr;
    explicit operator bool() const { return clip != nullptr; }
};

template <>
struct FieldReader<AudioClipRef> {
    static std::string Read(const nlohmann::json& j, AudioClipRef& out, FieldContext&);
};

}  // namespace engine
