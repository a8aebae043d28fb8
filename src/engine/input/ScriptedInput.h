#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

namespace engine {

/// A play written down frame by frame, for tests and for reproducing a run:
///
///     {"frames": 600, "events": [
///       {"frame": 10, "pointer": "down", "x": 270, "y": 480},
///       {"frame": 11, "toFrame": 30, "pointer": "move", "x": 400, "y": 480},
///       {"frame": 31, "pointer": "up"},
///       {"frame": 40, "key": "W"}]}
///
/// Positions are screen pixels, origin bottom-left. A move with `toFrame`
/// glides in a straight line and reaches its point on `toFrame`. An "up"
/// without a position releases where the pointer is. Keys are named as
/// letters, "0".."9" or "Return". A pointer event may name its "button"
/// (0 primary, the default; 1 right; 2 middle). The optional "frames" is
/// the length of the run the script was recorded from: a replay stops there.
/// A recording of a run on real time also keeps each frame's duration in
/// "frameSeconds", so that its replay takes the same steps. The optional
/// "run" holds the recorded run's own settings (its seed, say) for the
/// program that replays it.
class ScriptedInput final : public InputSource {
public:
    /// Larger files are no input scripts (an hour's recording is a few megabytes).
    static constexpr std::uintmax_t MAX_FILE_BYTES = 256 * 1024 * 1024;

    /// The script of a file, or null with `error` set to one line naming the
    /// file and the bad event ("play.json: /events/2: unknown key 'Esc' ...").
    static std::unique_ptr<ScriptedInput> Load(const std::filesystem::path& file, std::string& error);
    /// The same from JSON text; `name` starts the error line.
    static std::unique_ptr<ScriptedInput> Parse(std::string_view text, std::string_view name, std::string& error);

    void Produce(uint64_t frame) override;

    size_t eventCount() const { return steps_.size(); }
    /// The recorded run's length in frames, 0 when the script does not say.
    uint64_t frames() const { return frames_; }
    /// The recorded run's frame durations, one per frame from the first; empty when it ran on 1/60 s frames.
    const std::vector<float>& frameSeconds() const { return frameSeconds_; }
    /// The recorded run's settings; an empty object when the script has none.
    const nlohmann::json& run() const { return run_; }

private:
    struct Step {
        uint64_t frame = 0;
        uint64_t toFrame = 0;  ///< last frame of a glide; equal to `frame` otherwise
        InputEvent event;
        bool hasPosition = false;
    };
    struct Glide {
        Step step;
        Vector2 start;
        bool started = false;
    };

    void Emit(const Step& step);

    std::vector<Step> steps_;  // by frame, file order within a frame
    size_t next_ = 0;
    std::vector<Glide> glides_;
    Vector2 position_;
    uint64_t frames_ = 0;
    std::vector<float> frameSeconds_;
    nlohmann::json run_ = nlohmann::json::object();
};

}  // namespace engine
