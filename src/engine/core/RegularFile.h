#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

/// Reads the whole of a file the game is handed (data files, input scripts,
/// fonts, saves, results): only a regular file of a bounded size, so a FIFO,
/// a device such as /dev/zero or a symlink loop is refused at once with a
/// reason instead of hanging the game or filling its memory.
class RegularFile {
public:
    enum class Outcome {
        Read,        ///< `bytes` holds the file
        Missing,     ///< nothing at that path
        Unreadable,  ///< the system would not let it be read (permissions, an I/O error)
        Refused,     ///< not a regular file, a symlink loop, or too large
    };

    /// Reads the file at `path` into `bytes`; on any other outcome `error`
    /// says why, without the path ("not a regular file").
    static Outcome Read(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& bytes,
                        std::string& error);
};

}  // namespace engine
