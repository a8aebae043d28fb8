/*
 * Reads and writes whole files as raw bytes and turns commented hex fixtures into the bytes they
 * describe, throwing on anything it cannot interpret so that a mistyped fixture fails loudly.
 */
#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

/// Byte files for the save tests.
namespace Bytes {

// A file that cannot be opened gives an empty string, just as an empty file does; FromHexFixture
// relies on this to notice a missing fixture.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes can be read back right
    // after the call.
    std::ofstream(path, std::ios::binary) << bytes;
}

/// The bytes of a hand-written hex fixture: hex pairs, "quoted text" for its
/// ASCII bytes, '#' comments to the end of the line.
inline std::string FromHexFixture(const std::string& name) {
    const std::string text = ReadFile(std::filesystem::path(TEST_FIXTURES_DIR) / "save" / name);
    if (text.empty()) throw std::runtime_error("missing fixture " + name);
    std::string bytes;
    // The loop header does not advance; each branch moves i past what it consumed, or throws.
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '"') {
            // Text in quotes is taken as it stands, so a '#' or a hex digit inside it has no
            // special meaning.
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string::npos) throw std::runtime_error("unclosed quote in " + name);
            bytes.append(text, i + 1, end - i - 1);
            i = end + 1;
        } else if (std::isxdigit(static_cast<unsigned char>(c))) {
            // The two digits have to be adjacent: "4D" gives the byte 77, while "4 D" throws.
            if (i + 1 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
                throw std::runtime_error("odd hex digit in " + name);
            bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
            i += 2;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else {
            throw std::runtime_error(std::string("unexpected '") + c + "' in " + name);
        }
    }
    return bytes;
}

}  // namespace Bytes
