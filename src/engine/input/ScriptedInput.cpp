/*
 * Reads a JSON input script and plays it into Input frame by frame. Load passes the file's text to
 * Parse, which checks every event through ReadStep and sorts the steps by frame; one bad entry
 * fails the whole script with an error that names its place. Produce then walks the sorted steps
 * with next_, which only moves forward, so frames must be asked for in rising order. Single events
 * and glides share position_, the last pointer position sent.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/RegularFile.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr double MAX_COORDINATE = 100000;

// Fractions are refused, even 1.0. An unsigned value too large for int64_t turns negative in the
// conversion and is refused too.
bool IsFrame(const json& j) {
    return (j.is_number_unsigned() || j.is_number_integer()) && j.get<int64_t>() >= 1;
}

/// Reads one event; returns what is wrong with it, or nothing.
template <class Step>
std::string ReadStep(const json& j, Step& step) {
    if (!j.is_object()) return "expected an event object";
    for (const auto& [field, value] : j.items()) {
        (void)value;
        // Unknown fields are errors, so a misspelt "toframe" is reported instead of silently
        // ignored.
        if (field != "frame" && field != "toFrame" && field != "pointer" && field != "key" && field != "x" &&
            field != "y" && field != "button")
            return "unknown field '" + field + "'";
    }
    if (!j.contains("frame") || !IsFrame(j["frame"])) return "'frame' must be a whole number from 1";
    step.frame = j["frame"].template get<uint64_t>();
    // Equal frames mark a single event; only a later toFrame makes a glide.
    step.toFrame = step.frame;

    const bool pointer = j.contains("pointer"), key = j.contains("key");
    // Equal flags mean both are present or both are missing.
    if (pointer == key) return "needs either 'pointer' or 'key'";
    const bool hasX = j.contains("x"), hasY = j.contains("y");

    if (key) {
        if (hasX || hasY || j.contains("toFrame") || j.contains("button"))
            return "a key event has no 'x', 'y', 'toFrame' or 'button'";
        const json& name = j["key"];
        std::optional<KeyCode> code = name.is_string() ? KeyCodeFromName(name.template get<std::string>()) : std::nullopt;
        if (!code) return "unknown key " + name.dump() + " (letters, \"0\"..\"9\", \"Return\", \"-\" or \"=\")";
        step.event.type = InputEvent::Type::KeyDown;
        step.event.key = *code;
        return {};
    }

    const json& action = j["pointer"];
    const std::string name = action.is_string() ? action.template get<std::string>() : "";
    if (name == "down")
        step.event.type = InputEvent::Type::PointerDown;
    else if (name == "up")
        step.event.type = InputEvent::Type::PointerUp;
    else if (name == "move")
        step.event.type = InputEvent::Type::PointerMove;
    else
        return "unknown pointer action " + action.dump() + " (\"down\", \"up\" or \"move\")";

    if (j.contains("button")) {
        const json& button = j["button"];
        if (!button.is_number_integer() || button.template get<int64_t>() < 0 ||
            button.template get<int64_t>() >= Input::kButtons)
            return "'button' must be 0, 1 or 2";
        // Converted to int only after the range check, so a huge number cannot wrap into a valid
        // button.
        step.event.button = button.template get<int>();
    }
    if (hasX != hasY) return "'x' and 'y' go together";
    if (hasX) {
        if (!j["x"].is_number() || !j["y"].is_number()) return "'x' and 'y' must be numbers";
        // Far beyond any screen, and small enough that no glide between two
        // points overflows a float.
        if (std::fabs(j["x"].template get<double>()) > MAX_COORDINATE ||
            std::fabs(j["y"].template get<double>()) > MAX_COORDINATE)
            return "'x' and 'y' must be numbers from -" + std::to_string(int(MAX_COORDINATE)) + " to " +
                   std::to_string(int(MAX_COORDINATE)) + " pixels";
        step.event.position = {j["x"].template get<float>(), j["y"].template get<float>()};
        // Stays unset for a release without coordinates; Emit then releases at the last pointer
        // position.
        step.hasPosition = true;
    } else if (step.event.type != InputEvent::Type::PointerUp) {
        return "a pointer " + name + " needs 'x' and 'y'";
    }

    if (j.contains("toFrame")) {
        if (step.event.type != InputEvent::Type::PointerMove) return "'toFrame' is only for a pointer move";
        if (!IsFrame(j["toFrame"]) || j["toFrame"].template get<uint64_t>() < step.frame)
            return "'toFrame' must be a whole number not before 'frame'";
        step.toFrame = j["toFrame"].template get<uint64_t>();
    }
    return {};
}

}  // namespace

std::unique_ptr<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& file, std::string& error) {
    std::string text, why;
    if (RegularFile::Read(file, MAX_FILE_BYTES, text, why) != RegularFile::Outcome::Read) {
        error = "cannot read the input script " + file.string() + ": " + why;
        return nullptr;
    }
    return Parse(text, file.string(), error);
}

std::unique_ptr<ScriptedInput> ScriptedInput::Parse(std::string_view text, std::string_view name,
                                                    std::string& error) {
    const std::string prefix = std::string(name) + ": ";
    std::string why;
    auto parsed = JsonText::Parse(text, why);
    if (!parsed) {
        error = prefix + "not valid JSON: " + why;
        return nullptr;
    }
    const json& root = *parsed;
    // The order matters: operator[] on a const json needs the key to exist, so contains comes
    // first.
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array()) {
        error = prefix + "expected {\"events\": [...]}";
        return nullptr;
    }
    auto script = std::unique_ptr<ScriptedInput>(new ScriptedInput());
    if (root.contains("frames")) {
        const json& frames = root["frames"];
        // 0 is accepted here, unlike in an event's frame.
        if (!frames.is_number_integer() || frames.get<int64_t>() < 0) {
            error = prefix + "/frames: must be a whole number of frames";
            return nullptr;
        }
        script->frames_ = frames.get<uint64_t>();
    }
    if (root.contains("frameSeconds")) {
        const json& seconds = root["frameSeconds"];
        if (!seconds.is_array()) {
            error = prefix + "/frameSeconds: must be a list of frame durations";
            return nullptr;
        }
        for (size_t i = 0; i < seconds.size(); ++i) {
            // An entry that is not a number becomes -1 and fails the range test below, so both
            // cases share one message.
            const double s = seconds[i].is_number() ? seconds[i].get<double>() : -1;
            if (!(s > 0 && s <= 1)) {
                error = prefix + "/frameSeconds/" + std::to_string(i) + ": must be a frame's duration in seconds (0 to 1)";
                return nullptr;
            }
            script->frameSeconds_.push_back(static_cast<float>(s));
        }
    }
    if (root.contains("run")) {
        if (!root["run"].is_object()) {
            error = prefix + "/run: must be an object of the run's settings";
            return nullptr;
        }
        script->run_ = root["run"];
    }
    const json& events = root["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        Step step;
        std::string what = ReadStep(events[i], step);
        if (!what.empty()) {
            // Indexes count from 0: a fault in the third event is reported at /events/2.
            error = prefix + "/events/" + std::to_string(i) + ": " + what;
            return nullptr;
        }
        script->steps_.push_back(step);
    }
    // Stable, so events of the same frame keep their order in the file, such as a press before its
    // release.
    std::stable_sort(script->steps_.begin(), script->steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return script;
}

// Sends one event and keeps position_ current. An event without its own position, such as a key,
// takes the last one and leaves it unchanged.
void ScriptedInput::Emit(const Step& step) {
    InputEvent event = step.event;
    if (step.hasPosition)
        position_ = event.position;
    else
        event.position = position_;
    Input::Queue(event);
}

void ScriptedInput::Produce(uint64_t frame) {
    // Takes steps up to and including this frame, so steps of a skipped frame are sent late rather
    // than lost.
    for (; next_ < steps_.size() && steps_[next_].frame <= frame; ++next_) {
        const Step& step = steps_[next_];
        if (step.toFrame > step.frame)
            glides_.push_back({step, {}, false});
        else
            Emit(step);
    }
    // Glides move after the frame's single events, one point per frame.
    for (Glide& g : glides_) {
        if (!g.started) {
            // Fixed once, on the glide's first frame, because Emit moves position_ with every
            // point.
            g.start = position_;
            g.started = true;
        }
        // Both end frames count. A glide from frame 10 to 13 has span 4 and t of 0.25, 0.5, 0.75
        // and 1, so it moves at once and lands exactly in frame 13.
        const float span = static_cast<float>(g.step.toFrame - g.step.frame + 1);
        // The cap keeps a glide that is served after its last frame from running past its target.
        const float t = std::min(1.0f, static_cast<float>(frame - g.step.frame + 1) / span);
        Step point = g.step;
        point.event.position = Vector2::Lerp(g.start, g.step.event.position, t);
        Emit(point);
    }
    // Removed after the loop, so the last frame still sends the end point and the loop's iteration
    // is not disturbed.
    std::erase_if(glides_, [frame](const Glide& g) { return frame >= g.step.toFrame; });
}

}  // namespace engine
