#include "engine/services/Analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/AppendFile.h"
#include "engine/core/Debug.h"
#include "engine/core/FileRotation.h"

namespace engine {

namespace {

// Wall-clock UTC with milliseconds: analytics lines are read next to other
// runs' lines, so they carry real time, never game time.
std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(now);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now - seconds).count();
    std::time_t t = std::chrono::system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis));
    return std::string(date) + fraction;
}

// Drawn from the system's entropy, not the game's seeded generator, so that
// tracking never shifts the random sequence a seeded run depends on.
std::string NewSessionId() {
    std::random_device device;
    uint64_t bits = (static_cast<uint64_t>(device()) << 32) | device();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

}  // namespace

Analytics::Analytics() : session_(NewSessionId()) {}

Analytics* Analytics::current() { return Engine::exists() ? Engine::current().GetSystem<Analytics>() : nullptr; }

const char* Analytics::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    return "unknown";
}

void Analytics::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    file_ = Application::persistentDataPath() / FILE_NAME;
    for (const auto& e : queue_) Append(e);
    queue_.clear();
}

void Analytics::ProgressionEvent(ProgressionStatus status, const std::string& name) {
    Event e{UtcNow(), status, name};
    if (initialized_)
        Append(e);
    else
        queue_.push_back(std::move(e));
}

void Analytics::Append(const Event& event) {
    if (writeFailed_) return;
    nlohmann::json line = {
        {"time", event.time}, {"session", session_}, {"status", StatusName(event.status)}, {"name", event.name}};
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
#ifdef __EMSCRIPTEN__
    // The page's sink is its console (standard output lands there).
    std::cout << "Analytics: " << text << std::endl;
#else
    FileRotation(FILE_MAX_BYTES, FILES_KEPT).BeforeAppend(file_, text.size() + 1);
    AppendFile out;
    std::string error = "cannot write";
    if (!out.Open(file_, error) || !out.Append(text + '\n')) {
        // Said once: a full disk must not flood the log.
        writeFailed_ = true;
        Debug::LogError("Analytics: cannot write " + file_.string() + " (" + error + "); events of this run are dropped");
    }
#endif
}

}  // namespace engine
