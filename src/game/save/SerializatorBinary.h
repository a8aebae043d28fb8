#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/DataState.h"

/// Puts a DataState into bytes and takes it out of a file again, in the .NET
/// Remoting Binary Format.
class SerializatorBinary {
public:
    /// Larger files are not save files of this game and are not read.
    static constexpr std::uintmax_t MAX_FILE_SIZE = 8 * 1024 * 1024;

    /// The bytes of the file that holds `state` (written by SaveWriter).
    static std::string SaveBinary(const DataState& state);

    /// The DataState in the file at `dataPath`, or nothing with `error` saying
    /// why the file cannot be read as one.
    static std::optional<DataState> LoadBinary(const std::filesystem::path& dataPath, std::string& error);
    /// The DataState in the bytes of a file, or nothing with `error` saying why not.
    static std::optional<DataState> FromBytes(std::string_view bytes, std::string& error);
};
