#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/save/DataState.h"
#include "game/save/NrbfFormat.h"

/// Writes a DataState as one .NET Remoting Binary Format stream, record for
/// record as a .NET binary formatter writes these classes: the root, its list
/// of records with the list's internal array, and each record's two strings.
class NrbfWriter {
public:
    static std::string Write(const DataState& state);

private:
    void Byte(std::uint8_t value);
    void Int32(std::int32_t value);
    void String(std::string_view text);  ///< length-prefixed UTF-8
    void Record(NrbfFormat::RecordType type);
    template <typename Enum>
    void Code(Enum code) { Byte(static_cast<std::uint8_t>(code)); }

    void Header();
    void Library();
    void DataStateClass();
    void ListClass(std::int32_t size);
    void ItemsArray(std::int32_t capacity, std::int32_t size);
    void SaveDataObject(std::int32_t index, std::int32_t count, const SaveData& item);
    void NullRun(std::int32_t count);

    std::string out_;
};
