/*
 * Builds the whole stream in one forward pass, appending each record to the member string out_. No
 * byte is patched later, so the ids of objects referenced ahead of their records are computed from
 * an item's index and the item count. Write fixes the record order, and each step relies on it:
 * the list points at the array, the array at the records, and later records at the class
 * description in the first one.
 */
#include "game/save/NrbfWriter.h"

#include <algorithm>
#include <bit>

#include "game/save/Utf8.h"

using namespace NrbfFormat;

namespace {
// Object ids in the order a .NET writer hands them out: the root, the
// assembly, the list, its array, then the records (referenced from the array
// before they are written), then the strings of each record in turn.
constexpr std::int32_t ROOT_ID = 1;
constexpr std::int32_t LIBRARY_ID = 2;
constexpr std::int32_t LIST_ID = 3;
constexpr std::int32_t ARRAY_ID = 4;
constexpr std::int32_t FIRST_RECORD_ID = 5;
constexpr std::int32_t HEADER_ID = -1;
constexpr std::uint8_t MAX_NULL_RUN_256 = 255;

// With 3 items the records get ids 5, 6 and 7, the keys 8, 10 and 12, and the values 9, 11 and 13.
// The count must be the same in every call, or the id ranges would overlap.
std::int32_t RecordId(std::int32_t index) { return FIRST_RECORD_ID + index; }
std::int32_t KeyId(std::int32_t index, std::int32_t count) { return FIRST_RECORD_ID + count + 2 * index; }
std::int32_t ValueId(std::int32_t index, std::int32_t count) { return KeyId(index, count) + 1; }

// A list grown by adding one item at a time holds 4, 8, 16... slots.
std::int32_t ListCapacity(std::int32_t size) {
    if (size == 0) return 0;
    // 3 items give 4 slots and 5 give 8. Zero is handled above because the minimum of 4 would
    // otherwise apply.
    return std::max<std::int32_t>(4, static_cast<std::int32_t>(std::bit_ceil(static_cast<std::uint32_t>(size))));
}
}  // namespace

std::string NrbfWriter::Write(const DataState& state) {
    NrbfWriter writer;
    const auto size = static_cast<std::int32_t>(state.items.size());
    writer.Header();
    writer.Library();
    writer.DataStateClass();
    writer.ListClass(size);
    writer.ItemsArray(ListCapacity(size), size);
    for (std::int32_t i = 0; i < size; ++i) writer.SaveDataObject(i, size, state.items[i]);
    writer.Record(RecordType::MessageEnd);
    // out_ is a member, not a local variable, so without the move the return would copy the whole
    // stream.
    return std::move(writer.out_);
}

void NrbfWriter::Byte(std::uint8_t value) { out_ += static_cast<char>(value); }

void NrbfWriter::Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Least significant byte first: 5 becomes 05 00 00 00, and -1 becomes four FF bytes.
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
}

void NrbfWriter::String(std::string_view raw) {
    // The file holds UTF-8 only; anything else would make it unreadable.
    const std::string text = Utf8::Sanitize(raw);
    // Measured after sanitizing, since the prefix must count the bytes that are appended.
    auto length = static_cast<std::uint32_t>(text.size());
    // Seven bits per byte, lowest group first, with the high bit set while more follow: 300 is
    // written as AC 02. The test comes last so that an empty string still gets its zero length
    // byte.
    do {
        std::uint8_t group = length & 0x7F;
        length >>= 7;
        Byte(length ? group | 0x80 : group);
    } while (length);
    out_ += text;
}

void NrbfWriter::Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }

void NrbfWriter::Header() {
    Record(RecordType::SerializedStreamHeader);
    Int32(ROOT_ID);
    Int32(HEADER_ID);
    Int32(MAJOR_VERSION);
    Int32(MINOR_VERSION);
}

void NrbfWriter::Library() {
    Record(RecordType::BinaryLibrary);
    Int32(LIBRARY_ID);
    String(ASSEMBLY_NAME);
}

void NrbfWriter::DataStateClass() {
    Record(RecordType::ClassWithMembersAndTypes);
    Int32(ROOT_ID);
    String(DATA_STATE_CLASS);
    Int32(1);
    String(ITEMS_MEMBER);
    Code(BinaryType::SystemClass);
    String(LIST_CLASS);
    Int32(LIBRARY_ID);
    // items
    Record(RecordType::MemberReference);
    Int32(LIST_ID);
}

void NrbfWriter::ListClass(std::int32_t size) {
    Record(RecordType::SystemClassWithMembersAndTypes);
    Int32(LIST_ID);
    String(LIST_CLASS);
    Int32(3);
    String(LIST_ARRAY_MEMBER);
    String(LIST_SIZE_MEMBER);
    String(LIST_VERSION_MEMBER);
    // The type codes of all three members come first, then their extra details in the same order:
    // class name and library for the array, a primitive code for each number.
    Code(BinaryType::Class);
    Code(BinaryType::Primitive);
    Code(BinaryType::Primitive);
    String(SAVE_DATA_ARRAY_CLASS);
    Int32(LIBRARY_ID);
    Code(PrimitiveType::Int32);
    Code(PrimitiveType::Int32);
    // _items, _size, _version (one change per record added)
    Record(RecordType::MemberReference);
    Int32(ARRAY_ID);
    Int32(size);
    Int32(size);
}

void NrbfWriter::ItemsArray(std::int32_t capacity, std::int32_t size) {
    Record(RecordType::BinaryArray);
    Int32(ARRAY_ID);
    Code(BinaryArrayType::Single);
    Int32(1);  // rank
    Int32(capacity);
    Code(BinaryType::Class);
    String(SAVE_DATA_CLASS);
    Int32(LIBRARY_ID);
    for (std::int32_t i = 0; i < size; ++i) {
        Record(RecordType::MemberReference);
        Int32(RecordId(i));
    }
    // References and nulls together must fill exactly the declared capacity: 5 items in 8 slots
    // leave a run of 3.
    NullRun(capacity - size);
}

// Picks the shortest record for the run and writes nothing for a full array. 600 items in 1024
// slots leave 424 nulls, too many for a one-byte count.
void NrbfWriter::NullRun(std::int32_t count) {
    if (count == 0) return;
    if (count == 1) {
        Record(RecordType::ObjectNull);
    } else if (count <= MAX_NULL_RUN_256) {
        Record(RecordType::ObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(count));
    } else {
        Record(RecordType::ObjectNullMultiple);
        Int32(count);
    }
}

void NrbfWriter::SaveDataObject(std::int32_t index, std::int32_t count, const SaveData& item) {
    if (index == 0) {
        Record(RecordType::ClassWithMembersAndTypes);
        Int32(RecordId(index));
        String(SAVE_DATA_CLASS);
        Int32(2);
        String(KEY_MEMBER);
        String(VALUE_MEMBER);
        Code(BinaryType::String);
        Code(BinaryType::String);
        Int32(LIBRARY_ID);
    } else {
        // Later records reuse the first one's class description.
        Record(RecordType::ClassWithId);
        Int32(RecordId(index));
        Int32(RecordId(0));
    }
    // The strings follow in the order the members were declared, key before value. Equal or empty
    // strings still get a record and an id of their own, which keeps the id arithmetic valid.
    Record(RecordType::BinaryObjectString);
    Int32(KeyId(index, count));
    String(item.Key);
    Record(RecordType::BinaryObjectString);
    Int32(ValueId(index, count));
    String(item.Value);
}
