/*
 * Computes CRC-32 values and keeps those of a save and its backup as short text, one line per
 * name. Text and Parse share the line format, so a change to one needs the same change in the
 * other.
 */
#include "game/save/SaveChecksums.h"

#include <charconv>
#include <cstdio>

std::uint32_t SaveChecksums::Of(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    // Unsigned, so bytes from 0x80 up are not sign-extended into the upper bits of crc.
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // The subtraction gives all ones when the low bit is set and zero otherwise, applying the
        // polynomial without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

bool SaveChecksums::Names(std::string_view bytes) const {
    const std::uint32_t crc = Of(bytes);
    // An absent checksum equals no value, so it never matches.
    return crc == save || crc == backup;
}

std::string SaveChecksums::Text(std::string_view saveName, std::string_view backupName) const {
    std::string text;
    auto line = [&](std::string_view name, std::optional<std::uint32_t> crc) {
        if (!crc) return;
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", *crc);
        text.append(name).append(" crc32 ").append(hex).append("\n");
    };
    line(saveName, save);
    line(backupName, backup);
    return text;
}

std::optional<SaveChecksums> SaveChecksums::Parse(std::string_view text, std::string_view saveName,
                                                  std::string_view backupName) {
    SaveChecksums sums;
    while (!text.empty()) {
        // A last line without a newline ends at the end of the text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t gap = line.find(" crc32 ");
        if (gap == std::string_view::npos) return std::nullopt;
        const std::string_view name = line.substr(0, gap), hex = line.substr(gap + 7);
        std::uint32_t crc = 0;
        const auto [rest, fault] = std::from_chars(hex.data(), hex.data() + hex.size(), crc, 16);
        // Exactly eight digits are required, as Text pads with zeros; from_chars alone would
        // accept fewer.
        if (fault != std::errc() || rest != hex.data() + hex.size() || hex.size() != 8) return std::nullopt;
        if (name == saveName) sums.save = crc;
        else if (name == backupName) sums.backup = crc;
        else return std::nullopt;
    }
    // The backup line may be absent, but the save line is required, so empty text gives nothing.
    if (!sums.save) return std::nullopt;
    return sums;
}
