#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The plain-text debug log: one line per message, to standard error and,
/// once a data directory is set, to "log.txt" in it, which is rotated at
/// LOG_FILE_MAX_BYTES ("log.txt.1" .. "log.txt.3" keep the older lines).
class Debug {
public:
    static constexpr uintmax_t LOG_FILE_MAX_BYTES = 1 << 20;
    static constexpr int LOG_FILES_KEPT = 3;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    /// Appends lines to this file from now on (the runner points it at the
    /// data directory); an empty path stops file logging.
    static void SetLogFile(const std::filesystem::path& path);
    /// Silences standard error (tests and benchmarks keep their output clean).
    static void SetQuiet(bool quiet);

    /// Ends the program with one line when the engine is misused (a second
    /// engine, none at all): on in every build, since running on would read
    /// state that is gone or was never there.
    [[noreturn]] static void Fatal(std::string_view message);

    /// Collects every line logged while it lives, for tests.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<std::string>& lines() const { return lines_; }
        bool Contains(std::string_view fragment) const;
        void Clear() { lines_.clear(); }

    private:
        friend class Debug;
        std::vector<std::string> lines_;
        Capture* previous_;
    };

private:
    static void Write(std::string_view prefix, std::string_view message);
};

}  // namespace engine
