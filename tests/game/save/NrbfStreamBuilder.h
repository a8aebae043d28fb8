#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Composes .NET Remoting Binary Format streams record by record, so that
/// tests can lay out the save classes in every arrangement the format allows
/// and break them one field at a time.
class NrbfStreamBuilder {
public:
    static constexpr std::string_view LIST =
        "System.Collections.Generic.List`1[[SaveData, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, "
        "PublicKeyToken=null]]";

    NrbfStreamBuilder& U8(std::uint8_t v) { bytes_ += static_cast<char>(v); return *this; }
    NrbfStreamBuilder& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfStreamBuilder& Raw(std::string_view raw) { bytes_ += raw; return *this; }
    /// A length-prefixed string: 7 bits of the length per byte, low bits first.
    NrbfStreamBuilder& Str(std::string_view text) {
        std::uint32_t length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        return Raw(text);
    }

    NrbfStreamBuilder& Header(std::int32_t rootId = 1, std::int32_t major = 1, std::int32_t minor = 0) {
        return U8(0).I32(rootId).I32(-1).I32(major).I32(minor);
    }
    NrbfStreamBuilder& Library(std::int32_t id = 2) {
        return U8(12).I32(id).Str("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    }
    /// The DataState's class record; its one member value follows.
    NrbfStreamBuilder& DataStateClass(std::int32_t id = 1) {
        return U8(5).I32(id).Str("DataState").I32(1).Str("items").U8(3).Str(LIST).I32(2);
    }
    /// The list's class record; then come _items, _size and _version.
    NrbfStreamBuilder& ListClass(std::int32_t id = 3) {
        return U8(4).I32(id).Str(LIST).I32(3).Str("_items").Str("_size").Str("_version")
            .U8(4).U8(0).U8(0).Str("SaveData[]").I32(2).U8(8).U8(8);
    }
    NrbfStreamBuilder& SaveDataArray(std::int32_t id, std::int32_t length) {
        return U8(7).I32(id).U8(0).I32(1).I32(length).U8(4).Str("SaveData").I32(2);
    }
    /// A record's class description; its key and value follow.
    NrbfStreamBuilder& SaveDataClass(std::int32_t id, std::int32_t library = 2) {
        return U8(5).I32(id).Str("SaveData").I32(2).Str("<Key>k__BackingField").Str("<Value>k__BackingField")
            .U8(1).U8(1).I32(library);
    }
    NrbfStreamBuilder& ClassWithId(std::int32_t id, std::int32_t metadataId) { return U8(1).I32(id).I32(metadataId); }
    NrbfStreamBuilder& String(std::int32_t id, std::string_view text) { return U8(6).I32(id).Str(text); }
    NrbfStreamBuilder& Ref(std::int32_t id) { return U8(9).I32(id); }
    NrbfStreamBuilder& Null() { return U8(10); }
    NrbfStreamBuilder& Nulls256(std::uint8_t count) { return U8(13).U8(count); }
    NrbfStreamBuilder& Nulls(std::int32_t count) { return U8(14).I32(count); }
    NrbfStreamBuilder& End() { return U8(11); }

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};
