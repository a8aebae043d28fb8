#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The checksums of the save file and of its backup, kept in a small text
/// file of their own beside them ("Profile.bin.sum"), so that the save file
/// itself stays exactly the stream any reader of the format expects. A flipped
/// bit that still parses as a save is caught by its checksum.
struct SaveChecksums {
    std::optional<std::uint32_t> save;    ///< of the save file as last written
    std::optional<std::uint32_t> backup;  ///< of the backup (the save before it)

    /// CRC-32 (the polynomial of zip and PNG) of `bytes`. Written out here: the
    /// browser build has no zlib to take it from.
    static std::uint32_t Of(std::string_view bytes);

    /// Whether `bytes` is the save or the backup these checksums name: a save
    /// whose newer write was cut off before it replaced the file still holds
    /// the previous one, which the backup's checksum names.
    bool Names(std::string_view bytes) const;

    /// The file's text: one line "<file> crc32 <8 hex digits>" for each.
    std::string Text(std::string_view saveName, std::string_view backupName) const;
    /// The checksums in such a text; nothing when it is not one.
    static std::optional<SaveChecksums> Parse(std::string_view text, std::string_view saveName,
                                              std::string_view backupName);
};
