#pragma once

#include <cstdint>
#include <string_view>

/// Codes of the .NET Remoting Binary Format that the save file uses, and the
/// type names it records. The names are those a .NET writer gives the save
/// classes of the game's assembly, so .NET tools read the file as ours.
namespace NrbfFormat {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySingleObject = 16,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t { Int32 = 8 };

enum class BinaryArrayType : std::uint8_t { Single = 0 };

constexpr std::int32_t MAJOR_VERSION = 1;
constexpr std::int32_t MINOR_VERSION = 0;

constexpr std::string_view ASSEMBLY_NAME =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view DATA_STATE_CLASS = "DataState";
constexpr std::string_view ITEMS_MEMBER = "items";
constexpr std::string_view LIST_CLASS =
    "System.Collections.Generic.List`1[[SaveData, "
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
/// What every list of save records is called, whatever assembly version wrote it.
constexpr std::string_view LIST_CLASS_PREFIX = "System.Collections.Generic.List`1[[SaveData,";
constexpr std::string_view LIST_ARRAY_MEMBER = "_items";
constexpr std::string_view LIST_SIZE_MEMBER = "_size";
constexpr std::string_view LIST_VERSION_MEMBER = "_version";
constexpr std::string_view SAVE_DATA_CLASS = "SaveData";
constexpr std::string_view SAVE_DATA_ARRAY_CLASS = "SaveData[]";
/// The fields behind the Key and Value properties, as the compiler names them.
constexpr std::string_view KEY_MEMBER = "<Key>k__BackingField";
constexpr std::string_view VALUE_MEMBER = "<Value>k__BackingField";

}  // namespace NrbfFormat
