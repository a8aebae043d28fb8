#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"

namespace engine {

/// A CSV line for every sound the mixer starts, refuses, stops or ends, so a
/// mix can be studied: "frame,seconds,event,sound,gain,pitch,voices" (the
/// game's frame, the time on the mixer's clock, which is the place in an
/// `--audio-out` recording, "start", "refused", "stop", "end" or "stolen",
/// the clip's name, the louder ear's gain, the playback speed and the voices
/// sounding after it).
class AudioLog {
public:
    /// A new file (replacing any), or null with the reason.
    static std::unique_ptr<AudioLog> Create(const std::filesystem::path& file, std::string* error);
    AudioLog(const AudioLog&) = delete;
    AudioLog& operator=(const AudioLog&) = delete;

    void Write(const VoiceEvent& event);
    /// Flushes the file; false with the reason when any write failed.
    bool Finish(std::string* error);

private:
    AudioLog(std::ofstream out, std::filesystem::path file) : out_(std::move(out)), file_(std::move(file)) {}
    std::ofstream out_;
    std::filesystem::path file_;
};

}  // namespace engine
