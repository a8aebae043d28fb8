#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// A file that only ever grows by whole lines (the log, the analytics
/// events), in a folder the game owns. It is opened without following a
/// symbolic link in its place, so a planted link never makes the game append
/// to a file elsewhere.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    /// Opens (creating) `path` for appending; false with `error` set when it cannot.
    bool Open(const std::filesystem::path& path, std::string& error);
    void Close();
    bool isOpen() const { return fd_ >= 0; }
    /// Appends `text` whole; false when it could not.
    bool Append(std::string_view text) { return WriteAll(fd_, text); }

    /// Writes every byte to an open file descriptor, through interrupted and
    /// partial writes; false (errno set) when the system refuses.
    static bool WriteAll(int fd, std::string_view bytes);

private:
    int fd_ = -1;
};

}  // namespace engine
