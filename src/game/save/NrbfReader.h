#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/save/DataState.h"
#include "game/save/NrbfFormat.h"

/// Reads a DataState back from a .NET Remoting Binary Format stream. Takes any
/// valid arrangement of the records that describe the save classes (strings
/// inline or referenced, class descriptions reused, null runs, references to
/// objects further on) and refuses everything else with a reason. Every read
/// is bounds-checked, nothing is sized by a count from the stream before the
/// bytes behind it are seen, and nesting is followed with an explicit stack.
class NrbfReader {
public:
    /// The records of one stream, or nothing with `error` saying what is wrong.
    static std::optional<DataState> Read(std::string_view bytes, std::string& error);

private:
    struct MemberType {
        NrbfFormat::BinaryType binary;
        std::uint8_t primitive;  ///< the primitive type code, for primitive members
    };
    struct ClassInfo {
        std::string name;
        std::vector<std::string> memberNames;
        std::vector<MemberType> memberTypes;
    };
    struct Value {
        enum class Kind : std::uint8_t { Null, Reference, Int32, OtherPrimitive };
        Kind kind;
        std::int32_t number;  ///< the object id of a reference, or an Int32
    };
    struct Element {  ///< a filled array slot; slots not listed are null
        std::int32_t index;
        std::int32_t objectId;
    };
    struct Object {
        enum class Kind : std::uint8_t { Class, Array, String };
        explicit Object(Kind k) : kind(k) {}
        Kind kind;
        std::size_t classIndex = 0;  ///< Class: its description in classes_
        std::vector<Value> members;  ///< Class: member values read so far
        std::string text;            ///< String
        std::int32_t length = 0;     ///< Array: slot count
        std::int32_t filled = 0;     ///< Array: slots read so far
        std::vector<Element> elements;
    };

    explicit NrbfReader(std::string_view bytes) : bytes_(bytes) {}

    bool Parse();
    bool Resolve(DataState& result);

    bool Fail(std::string message);
    bool ReadByte(std::uint8_t& value);
    bool ReadInt32(std::int32_t& value);
    bool ReadString(std::string& text);
    bool Skip(std::size_t count);

    bool ReadHeader();
    bool ReadLibrary();
    bool ReadObject(NrbfFormat::RecordType type, std::int32_t& id);
    bool ReadClass(bool withLibrary, std::int32_t& id);
    bool ReadClassWithId(std::int32_t& id);
    bool ReadMemberTypes(ClassInfo& info);
    bool ReadTypeInfo(NrbfFormat::BinaryType type, std::uint8_t& primitive);
    bool ReadLibraryReference();
    bool ReadArray(bool withTypes, std::int32_t& id);
    bool ReadObjectString(std::int32_t& id);
    bool Register(std::int32_t id, Object object);

    bool IsComplete(const Object& object) const;
    const MemberType* NextPrimitiveMember() const;
    bool ReadPrimitiveMember(const MemberType& type);
    bool ReadMemberSlot(NrbfFormat::RecordType type);
    bool ReadArraySlot(NrbfFormat::RecordType type);
    bool ReadReference(std::int32_t& id);

    bool CheckReferences();
    const Object* Find(std::int32_t id) const;
    const Object* FindClass(const Value* value, std::string_view name, bool prefix) const;
    const Value* Member(const Object& object, std::string_view name) const;
    const std::string* MemberString(const Object& object, std::string_view name) const;

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::string error_;
    std::int32_t rootId_ = 0;
    std::unordered_set<std::int32_t> libraries_;
    std::vector<ClassInfo> classes_;
    std::vector<Object> objects_;
    std::unordered_map<std::int32_t, std::size_t> objectIndex_;
    std::vector<std::size_t> pending_;  ///< objects still being filled, innermost last
};
