#pragma once

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

/// --frame-times: one CSV row per frame with the CPU time the frame took and
/// what the game held at its end, for finding the frames that cost most.
class FrameTimes {
public:
    /// Null, with one line in `error`, when the file cannot be created.
    static std::unique_ptr<FrameTimes> Create(const std::string& file, std::string& error);
    ~FrameTimes();
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    /// Around each frame: Finish writes its row.
    void Start();
    void Finish(long frame, engine::Engine& engine);
    /// Writes what is left; false, with one line in `error`, when the file
    /// could not be written.
    bool Close(std::string& error);

private:
    FrameTimes(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}

    std::FILE* file_;
    std::string name_;
    timespec start_{};
    engine::Ref<engine::GameObject> projectiles_;  // the shared container of shots, once found
};

}  // namespace app
