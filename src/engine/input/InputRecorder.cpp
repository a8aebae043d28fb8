/*
 * Collects applied input events with their frame numbers and writes them as a JSON script. The
 * constructor hooks into Input's single listener slot and the destructor empties it, so events_
 * grows only in between. Write builds the whole text in memory before it touches the file.
 */
#include "engine/input/InputRecorder.h"

#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

InputRecorder::InputRecorder() {
    // The listener holds this object's address, so the object must stay in place until the
    // destructor removes it.
    Input::SetListener([this](const InputEvent& event) { events_.push_back({Time::frameCount(), event}); });
}

InputRecorder::~InputRecorder() { Input::SetListener(nullptr); }

bool InputRecorder::Write(const std::filesystem::path& file, uint64_t frames, std::string& error) const {
    // One event a line, so a recording reads (and diffs) like a hand-written script.
    std::ostringstream out;
    out << "{\"frames\": " << frames << ",";
    // Settings that are not an object are left out, as ScriptedInput refuses such a "run".
    if (run_.is_object()) out << " \"run\": " << run_.dump() << ",";
    out << " \"events\": [";
    const char* separator = "\n  ";
    for (const Entry& e : events_) {
        nlohmann::json j = {{"frame", e.frame}};
        switch (e.event.type) {
            case InputEvent::Type::KeyDown: j["key"] = KeyCodeName(e.event.key); break;
            case InputEvent::Type::PointerDown: j["pointer"] = "down"; break;
            case InputEvent::Type::PointerUp: j["pointer"] = "up"; break;
            case InputEvent::Type::PointerMove: j["pointer"] = "move"; break;
        }
        if (e.event.type != InputEvent::Type::KeyDown) {
            j["x"] = e.event.position.x;
            j["y"] = e.event.position.y;
            // Button 0 is the default of InputEvent, so leaving it out reads back the same.
            if (e.event.button != 0) j["button"] = e.event.button;
        }
        out << separator << j.dump();
        // Only the first event goes without a comma before it.
        separator = ",\n  ";
    }
    out << "\n]";
    if (!frameSeconds_.empty()) out << ",\n\"frameSeconds\": " << nlohmann::json(frameSeconds_).dump();
    out << "}\n";
    // Whole or not at all: a full disk leaves no recording cut off mid-event.
    std::string why;
    if (AtomicFile::Write(file, out.str(), why)) return true;
    error = "cannot write the recording to " + file.string() + ": " + why;
    return false;
}

}  // namespace engine
