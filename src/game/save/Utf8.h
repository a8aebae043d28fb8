#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// UTF-8 checks and repairs for the text the save store keeps. The save file
/// holds UTF-8 only, so text is checked on the way in and out.
class Utf8 {
public:
    /// True if `text` is well-formed UTF-8 (no overlong forms, no surrogates,
    /// nothing above U+10FFFF).
    static bool IsValid(std::string_view text);

    /// `text` with every ill-formed byte replaced by U+FFFD, so that whatever a
    /// caller stores can always be written to the file and read back.
    static std::string Sanitize(std::string_view text);

    /// Decodes the code point at `pos` and moves `pos` past it; returns false
    /// (leaving `pos` alone) if the bytes there are ill-formed.
    static bool Decode(std::string_view text, std::size_t& pos, char32_t& codePoint);

    /// Appends the UTF-8 form of a valid code point.
    static void Append(std::string& out, char32_t codePoint);
};
