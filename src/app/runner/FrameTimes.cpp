/*
 * Measures the CPU time a thread spends between Start and Finish and writes it as a CSV row with
 * counts from the running game. Create opens the file and writes the column names, Close reports
 * write failures, and the destructor closes a file that Close has not. Start and Finish must run
 * on the same thread, as the clock is per thread.
 */
#include "app/runner/FrameTimes.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/Enemies.h"
#include "game/framework/GameManager.h"

namespace app {

namespace {

long long Microseconds(const timespec& t) { return t.tv_sec * 1000000LL + t.tv_nsec / 1000; }

}  // namespace

std::unique_ptr<FrameTimes> FrameTimes::Create(const std::string& file, std::string& error) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        error = "cannot write the frame times " + file + ": " + std::strerror(errno);
        return nullptr;
    }
    std::fputs("frame,scene,state,microseconds,enemies,projectiles,bodies\n", f);
    return std::unique_ptr<FrameTimes>(new FrameTimes(f, file));
}

FrameTimes::~FrameTimes() {
    if (file_) std::fclose(file_);
}

void FrameTimes::Start() { clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start_); }

void FrameTimes::Finish(long frame, engine::Engine& engine) {
    timespec end;
    // Read first, so that gathering and writing the row below is not counted.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    // Found by name once a scene has it: a search costs more than a frame.
    if (!projectiles_) projectiles_ = engine::GameObject::Find("Projectiles");
    const Framework::GameManager* game = Framework::GameManager::instance;
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
    // A missing manager, container, enemies or physics world gives an empty field or 0, so the row
    // keeps its seven columns.
    std::fprintf(file_, "%ld,%s,%s,%lld,%d,%d,%zu\n", frame, engine.scenes().activeSceneName().c_str(),
                 game ? Framework::GameManager::StateName(game->State()) : "", Microseconds(end) - Microseconds(start_),
                 Enemies::instance ? Enemies::instance->GetNumberOfEnemies() : 0,
                 projectiles_ ? projectiles_->transform().childCount() : 0, physics ? physics->bodyCount() : 0);
}

bool FrameTimes::Close(std::string& error) {
    bool written = !std::ferror(file_);
    // &= still calls fclose after an earlier write error; its flush can fail too.
    written &= std::fclose(file_) == 0;
    // Keeps the destructor from closing twice; Finish must not be called after this.
    file_ = nullptr;
    if (!written) error = "cannot write the frame times " + name_ + ": " + std::strerror(errno);
    return written;
}

}  // namespace app
