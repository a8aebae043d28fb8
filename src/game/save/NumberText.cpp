/*
 * Converts numbers to text and back without consulting the locale. Parsing runs in stages: trim
 * blanks, drop a plus sign, for floats also remove group commas, then hand the rest to a strict
 * parser that must consume all of it. Two versions of the float helpers are chosen at compile
 * time, and both have to accept and refuse the same input.
 */
#include "game/save/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace {
constexpr int FLOAT_SIGNIFICANT_DIGITS = 7;

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes a leading "-" but not a "+"; drop a "+" that stands alone.
bool DropPlusSign(std::string_view& text) {
    if (text.empty() || text.front() != '+') return true;
    text.remove_prefix(1);
    // "+-5" is refused here because the remaining "-5" would parse. A lone "+" passes as empty
    // text, which the parsers then refuse.
    return text.empty() || text.front() != '-';
}

#ifdef __cpp_lib_to_chars
std::optional<float> ParseFloat(std::string_view text) {
    float value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Stopping early counts as failure, so "1.5x" gives nothing instead of 1.5.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                      FLOAT_SIGNIFICANT_DIGITS);
    // to_chars writes no terminator, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}
#else
// A standard library without floating-point charconv (the browser build's):
// the C library in the "C" locale, held to what from_chars accepts (no
// leading blank or sign, no hexadecimal) and to its range errors.
std::optional<float> ParseFloat(std::string_view text) {
    if (text.empty() || IsWhiteSpace(text.front()) || text.front() == '+' ||
        text.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string terminated(text);
    char* end = nullptr;
    // strtof leaves errno alone on success, so an old ERANGE would make a good number look out of
    // range.
    errno = 0;
    const float value = std::strtof(terminated.c_str(), &end);
    if (errno == ERANGE || end != terminated.c_str() + terminated.size()) return std::nullopt;
    return value;
}

std::string FloatText(float value) {
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*g", FLOAT_SIGNIFICANT_DIGITS, double(value));
    return std::string(buffer, length > 0 ? size_t(length) : 0);
}
#endif

std::optional<int> ParseInt(std::string_view text) {
    int value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, 10);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}
}  // namespace

std::string NumberText::FromInt(int value) {
    // The longest 32-bit value, "-2147483648", takes 11 characters.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string NumberText::FromFloat(float value) { return FloatText(value); }

std::optional<int> NumberText::ToInt(std::string_view text) {
    text = Trim(text);
    if (!DropPlusSign(text)) return std::nullopt;
    return ParseInt(text);
}

std::optional<float> NumberText::ToFloat(std::string_view text) {
    text = Trim(text);
    if (!DropPlusSign(text)) return std::nullopt;
    // Group separators may follow any digit of the integer part: "1,234.5".
    std::string plain;
    plain.reserve(text.size());
    bool inIntegerPart = true, sawDigit = false;
    for (char c : text) {
        // Only commas after a digit and before the first other character are dropped; a minus sign
        // does not end the integer part. "-1,000" becomes "-1000", while ",5" and "1.2,3" keep
        // their comma and are refused by ParseFloat.
        if (inIntegerPart && c == ',' && sawDigit) continue;
        if (IsDigit(c)) sawDigit = true;
        else if (c != '-') inIntegerPart = false;
        plain += c;
    }
    return ParseFloat(plain);
}
