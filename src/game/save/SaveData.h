#pragma once

#include <string>

/// One record of the save store: a key and its value's text.
class SaveData {
public:
    SaveData() = default;
    SaveData(std::string key, std::string value);

    bool operator==(const SaveData&) const = default;

    std::string Key;    ///< exactly as the caller passed it, never scrambled
    std::string Value;  ///< the value's text form, scrambled
};
