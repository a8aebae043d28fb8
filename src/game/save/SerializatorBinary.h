#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/save/DataState.h"

/// Puts a DataState into a file and takes it out again, in the .NET
/// Remoting Binary Format.
class SerializatorBinary {
public:
    /// Larger files are not save files of this game and are not read.
    static constexpr std::uintmax_t MAX_FILE_SIZE = 8 * 1024 * 1024;

    /// Replaces the file at `dataPath` as a whole, safely (see AtomicFile).
    /// Returns false with `error` set if it could not.
    static bool SaveBinary(const DataState& state, const std::filesystem::path& dataPath, std::string& error);

    /// The DataState in the file at `dataPath`, or nothing with `error` saying
    /// why the file cannot be read as one.
    static std::optional<DataState> LoadBinary(const std::filesystem::path& dataPath, std::string& error);
};
