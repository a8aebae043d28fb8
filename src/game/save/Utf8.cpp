/*
 * Decodes, checks, repairs and builds UTF-8 text one code point at a time. Decode is the strict
 * core that IsValid and Sanitize walk a text with, and Append goes the other way.
 */
#include "game/save/Utf8.h"

namespace {
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

bool Utf8::Decode(std::string_view text, std::size_t& pos, char32_t& codePoint) {
    // The end of the text and a bad sequence both give false and leave pos where it was, so
    // callers compare pos with the size to tell them apart.
    if (pos >= text.size()) return false;
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length;
    char32_t value;
    char32_t smallest;  // below this the form is overlong
    if (lead < 0x80) {
        codePoint = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return false;
    }
    if (text.size() - pos < length) return false;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) return false;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    // C0 80 would give 0, below the 0x80 its two bytes call for, and is refused.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    codePoint = value;
    pos += length;
    return true;
}

bool Utf8::IsValid(std::string_view text) {
    std::size_t pos = 0;
    char32_t codePoint;
    while (pos < text.size())
        if (!Decode(text, pos, codePoint)) return false;
    return true;
}

std::string Utf8::Sanitize(std::string_view text) {
    if (IsValid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t codePoint;
        if (Decode(text, pos, codePoint)) {
            Append(out, codePoint);
        } else {
            Append(out, REPLACEMENT_CHARACTER);
            // Moves on by a single byte, so a three-byte sequence cut off after two gives two
            // replacement characters.
            ++pos;
        }
    }
    return out;
}

// Checks nothing, so callers must pass a valid code point. U+00E9 becomes C3 A9.
void Utf8::Append(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}
