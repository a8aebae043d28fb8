#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The keys the game reads: letters, the digits of the main row, Return,
/// minus and equals (the key that also bears plus).
enum class KeyCode : uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Return, Minus, Equals,
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Equals) + 1;

/// The key of a name: a letter ("W" or "w"), a digit "0".."9", "Return",
/// "-", or "=" (also "+"); nothing for any other name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
/// The name KeyCodeFromName reads back: "W", "7", "Return".
std::string KeyCodeName(KeyCode key);

}  // namespace engine
