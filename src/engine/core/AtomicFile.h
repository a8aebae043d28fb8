#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Replaces a file so that a crash or power loss at any moment leaves either
/// the old content or the new one, never a mix: the bytes go to a temporary
/// file beside it, which is flushed to storage and then renamed over it.
/// The temporary file's name is new for every write and it is created only
/// if nothing of that name exists (a planted symlink is never followed), so
/// two writers never share one and no other file is truncated.
class AtomicFile {
public:
    /// Returns false with `error` set if anything fails; the old file is then
    /// left as it was.
    static bool Replace(const std::filesystem::path& path, std::string_view bytes, std::string& error);
    /// Writes a file the user named (a report, a recording): a regular or new
    /// one through Replace; a device or pipe (/dev/stdout) straight, since it
    /// cannot be replaced, each write checked. False with `error` set.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);
};

}  // namespace engine
