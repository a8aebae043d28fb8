#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The text forms of the store's numbers. They never depend on the machine's
/// locale: "." is always the decimal separator, so a file written on one phone
/// reads back the same on any other.
class NumberText {
public:
    /// Decimal digits, with a leading minus sign when negative.
    static std::string FromInt(int value);
    /// The general decimal form with at most 7 significant digits ("1.2",
    /// "0.0001", "1e+10").
    static std::string FromFloat(float value);

    /// An optionally signed decimal integer, surrounding white space allowed;
    /// nothing if the text is anything else or out of range.
    static std::optional<int> ToInt(std::string_view text);
    /// A decimal or exponent form, surrounding white space, a leading sign and
    /// "," digit group separators in the integer part allowed; nothing if the
    /// text is anything else or out of range.
    static std::optional<float> ToFloat(std::string_view text);
};
