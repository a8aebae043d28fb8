#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

/// Keeps a file that only ever grows (the log, the analytics events) within a
/// size: before a line would take it past the limit, the file becomes
/// "<name>.1", older copies move up to "<name>.<keep>" and the oldest goes.
/// A line is never split between two files.
class FileRotation {
public:
    FileRotation(uintmax_t maxBytes, int keep) : maxBytes_(maxBytes), keep_(keep) {}

    /// Rotates `file` if appending `bytes` would pass the limit (a file
    /// already empty stays, however long the line). True when it rotated.
    bool BeforeAppend(const std::filesystem::path& file, uintmax_t size, uintmax_t bytes) const;
    /// The same when the file's current size is not known.
    bool BeforeAppend(const std::filesystem::path& file, uintmax_t bytes) const;

private:
    uintmax_t maxBytes_;
    int keep_;
};

}  // namespace engine
