/*
 * Turns mixer events into CSV rows: Create opens the file and writes the header, Write appends a
 * row for each event, and Finish tells whether it all reached the stream.
 */
#include "engine/audio/AudioLog.h"

#include "engine/core/Time.h"

namespace engine {

namespace {
const char* NameOf(VoiceEvent::Kind kind) {
    switch (kind) {
        case VoiceEvent::Kind::Start: return "start";
        case VoiceEvent::Kind::Refused: return "refused";
        case VoiceEvent::Kind::Stop: return "stop";
        case VoiceEvent::Kind::End: return "end";
        case VoiceEvent::Kind::Stolen: return "stolen";
    }
    return "?";
}
}  // namespace

std::unique_ptr<AudioLog> AudioLog::Create(const std::filesystem::path& file, std::string* error) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot write the audio log to " + file.string();
        return nullptr;
    }
    out << "frame,seconds,event,sound,gain,pitch,voices\n";
    return std::unique_ptr<AudioLog>(new AudioLog(std::move(out), file));
}

void AudioLog::Write(const VoiceEvent& e) {
    // The cast keeps the division fractional: mixer frame 24000 at 48000 a second gives 0.5, where
    // whole numbers would give 0.
    out_ << Time::frameCount() << ',' << static_cast<double>(e.frame) / AudioMixer::kSampleRate << ','
         << NameOf(e.kind) << ',' << (e.clip ? e.clip->name : std::string()) << ',' << e.gain << ',' << e.pitch << ',' << e.voices
         << '\n';
}

// A stream's failure state sticks, so this one test after the flush also catches a row that failed
// long before.
bool AudioLog::Finish(std::string* error) {
    out_.flush();
    if (out_) return true;
    if (error) *error = "cannot write the audio log to " + file_.string();
    return false;
}

}  // namespace engine
