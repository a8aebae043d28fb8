#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

/// Writes the save file, its backup and their checksums, in that order and
/// each through engine::AtomicFile, so that a kill at any moment leaves a
/// save that loads: the backup ("<file>.bak") holds the save before the
/// latest one, and the checksum file ("<file>.sum") names both. On the
/// desktop the writing runs on a thread of its own, so that the frame that
/// asks for it stays cheap; the browser writes at once.
class SaveWriter {
public:
    SaveWriter() = default;
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    /// The file to write from now on and what it holds (nothing for none or
    /// one not known to be good). Waits for the writes asked before.
    void Begin(const std::filesystem::path& save, std::optional<std::string> onDisk);
    /// Writes `bytes` as the save once the writes before are done; a write
    /// asked while another waits replaces it (only the newest counts).
    void Submit(std::string bytes);
    /// Until every write asked for is done.
    void Wait();
    /// Whether the latest write failed (said in the log), once every write asked for is done.
    bool failed();
    /// Whether the latest finished write failed, without waiting for one in progress.
    bool failedSoFar();

    static std::filesystem::path BackupOf(const std::filesystem::path& save);
    static std::filesystem::path ChecksumsOf(const std::filesystem::path& save);

private:
    void Run();
    /// One write of the whole protocol; false with `error` set if a step failed.
    bool Write(const std::string& bytes, std::string& error);
    void Finish(const std::string& bytes);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    std::thread thread_;
    // Touched only by the writing (or by Begin while none runs).
    std::filesystem::path save_;
    std::optional<std::string> onDisk_;
};
