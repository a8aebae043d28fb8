#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

/// The analytics client of the game: progression events (a level started,
/// failed or completed). Events tracked before the client is initialised
/// wait in memory; from initialisation on each one is appended as one JSON
/// line {"time", "session", "status", "name"} to "analytics.jsonl" in the
/// data directory (in the browser: to the page's console, as "Analytics: "
/// and the line). It records only what it is given: no keys, no device data.
class Analytics final : public EngineSystem {
public:
    enum class ProgressionStatus { Start, Complete, Fail };

    static constexpr const char* FILE_NAME = "analytics.jsonl";
    /// The file is rotated at this size; "analytics.jsonl.1" .. ".3" keep older events.
    static constexpr uintmax_t FILE_MAX_BYTES = 1 << 20;
    static constexpr int FILES_KEPT = 3;

    Analytics();

    /// The client of the running engine, or null when it has none.
    static Analytics* current();

    /// Opens the log in the current data directory and writes what waited.
    /// Later calls do nothing.
    void Initialize();
    bool isInitialized() const { return initialized_; }

    void ProgressionEvent(ProgressionStatus status, const std::string& name);

    /// Identifies the events of this run among those of earlier runs.
    const std::string& sessionId() const { return session_; }
    size_t queuedCount() const { return queue_.size(); }

    static const char* StatusName(ProgressionStatus status);

private:
    struct Event {
        std::string time;
        ProgressionStatus status;
        std::string name;
    };
    void Append(const Event& event);

    std::string session_;
    std::vector<Event> queue_;
    std::filesystem::path file_;
    bool initialized_ = false;
    bool writeFailed_ = false;
};

}  // namespace engine
