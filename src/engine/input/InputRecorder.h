#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

/// Writes down every event the game took (from the platform, a script or
/// the autopilot) with the frame it took effect in, as a script that
/// ScriptedInput plays back: the same events in the same frames, so a replay
/// with the same seed repeats the run. It listens from its construction
/// (after the engine's input system exists) to its destruction.
class InputRecorder {
public:
    InputRecorder();
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Notes how long a frame on real time lasted, so the replay takes the same steps.
    void NoteFrameSeconds(float seconds) { frameSeconds_.push_back(seconds); }
    /// Settings of the run written beside the events ("run"), so the
    /// recording alone replays it (its seed, say).
    void NoteRun(nlohmann::json settings) { run_ = std::move(settings); }
    /// Writes the script of a run that lasted `frames` frames; false with
    /// `error` set when the file cannot be written.
    bool Write(const std::filesystem::path& file, uint64_t frames, std::string& error) const;
    size_t eventCount() const { return events_.size(); }

private:
    struct Entry {
        uint64_t frame;
        InputEvent event;
    };
    std::vector<Entry> events_;
    std::vector<float> frameSeconds_;
    nlohmann::json run_;
};

}  // namespace engine
