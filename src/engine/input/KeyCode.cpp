/*
 * Maps key names to codes and back by offsets within the enum, so letters and digits must each
 * stay contiguous and in order there.
 */
#include "engine/input/KeyCode.h"

namespace engine {

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Tested first, as the only name longer than one character.
    if (name == "Return") return KeyCode::Return;
    if (name.size() != 1) return std::nullopt;
    char c = name[0];
    if (c == '-') return KeyCode::Minus;
    if (c == '=' || c == '+') return KeyCode::Equals;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    return std::nullopt;
}

std::string KeyCodeName(KeyCode key) {
    const int k = static_cast<int>(key);
    switch (key) {
        case KeyCode::Return: return "Return";
        case KeyCode::Minus: return "-";
        case KeyCode::Equals: return "=";
        default: break;
    }
    // The keys after the digits were handled above. Alpha7 is 33 and Alpha0 is 26, giving '0' + 7;
    // W is 22, giving 'A' + 22.
    if (key >= KeyCode::Alpha0) return std::string(1, static_cast<char>('0' + k - static_cast<int>(KeyCode::Alpha0)));
    return std::string(1, static_cast<char>('A' + k));
}

}  // namespace engine
