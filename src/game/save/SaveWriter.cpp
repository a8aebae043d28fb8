/*
 * Passes save bytes from the game to a writing thread through a single slot under a mutex, or
 * writes them at once where there are no threads. The first Submit starts the thread, which takes
 * the bytes out, lets go of the lock for the disk work and then wakes whoever waits. Begin has to
 * come before Submit, as it sets the path and the bytes that the next write keeps as the backup.
 */
#include "game/save/SaveWriter.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Debug.h"
#include "game/save/SaveChecksums.h"

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool BACKGROUND = false;  // the page has no threads, and its storage commits from the main one
#else
constexpr bool BACKGROUND = true;
#endif
void Log(const std::string& message) { engine::Debug::Log("[SaveGame] --> " + message); }
}  // namespace

std::filesystem::path SaveWriter::BackupOf(const std::filesystem::path& save) {
    std::filesystem::path p = save;
    return p += ".bak";
}

std::filesystem::path SaveWriter::ChecksumsOf(const std::filesystem::path& save) {
    std::filesystem::path p = save;
    return p += ".sum";
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Run looks for pending bytes before it obeys stopping_, so a save still waiting is written
    // before this returns.
    if (thread_.joinable()) thread_.join();
}

void SaveWriter::Begin(const std::filesystem::path& save, std::optional<std::string> onDisk) {
    Wait();
    std::lock_guard lock(mutex_);
    save_ = save;
    onDisk_ = std::move(onDisk);
    failed_ = false;
}

void SaveWriter::Submit(std::string bytes) {
    if (!BACKGROUND) {
        Finish(bytes);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(bytes);
        if (!thread_.joinable()) thread_ = std::thread(&SaveWriter::Run, this);
    }
    changed_.notify_all();
}

void SaveWriter::Wait() {
    std::unique_lock lock(mutex_);
    // Both tests are needed: Run empties pending_ before the disk work starts.
    changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

bool SaveWriter::failed() {
    std::unique_lock lock(mutex_);
    // Waits under the same lock that reads failed_, so no newer write can slip in between.
    changed_.wait(lock, [this] { return !pending_ && !writing_; });
    return failed_;
}

bool SaveWriter::failedSoFar() {
    std::lock_guard lock(mutex_);
    return failed_;
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping with nothing left to write
        std::string bytes = std::move(*pending_);
        pending_.reset();
        // Set before the lock is let go, so a waiter never finds both flags clear while a write is
        // due.
        writing_ = true;
        lock.unlock();
        Finish(bytes);
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

void SaveWriter::Finish(const std::string& bytes) {
    std::string error;
    const bool written = Write(bytes, error);
    if (written) {
        // Moves on only after a full write; after a failure the next backup is again made from the
        // last good save.
        onDisk_ = bytes;
        engine::Application::CommitPersistentData();
        Log("Save game data: " + save_.string());
    } else {
        Log("Could not save game data to " + save_.string() + " (" + error + ")");
    }
    // Run calls Finish without holding the lock, which is not recursive.
    std::lock_guard lock(mutex_);
    failed_ = !written;
}

bool SaveWriter::Write(const std::string& bytes, std::string& error) {
    // The backup first, then the checksums of both, then the save: cut off
    // after any step, the files on disk still agree with the checksums.
    SaveChecksums sums{SaveChecksums::Of(bytes), std::nullopt};
    // With A on disk and B to write, the backup gets A, the checksums name B and A, and B comes
    // last.
    if (onDisk_) {
        if (!engine::AtomicFile::Replace(BackupOf(save_), *onDisk_, error)) return false;
        sums.backup = SaveChecksums::Of(*onDisk_);
    }
    const std::string saveName = save_.filename().string();
    return engine::AtomicFile::Replace(ChecksumsOf(save_), sums.Text(saveName, BackupOf(save_).filename().string()),
                                       error) &&
           engine::AtomicFile::Replace(save_, bytes, error);
}
