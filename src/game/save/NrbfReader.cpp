/*
 * Turns the bytes of a save file into a DataState in three steps, each relying on the one before.
 * Parse goes through the records once and collects objects, class descriptions and library ids;
 * pending_ is its stack of classes and arrays still to be filled, and the top one decides how the
 * next bytes are read. CheckReferences follows when all objects are known, since a reference may
 * point forward. Resolve then walks from the root to the save records. A failure leaves its
 * message in error_ and travels up as false.
 */
#include "game/save/NrbfReader.h"

#include <utility>

#include "game/save/Utf8.h"

using namespace NrbfFormat;

namespace {
constexpr int MAX_LENGTH_PREFIX_BYTES = 5;
// The enum runs from 0 to this code without gaps, so one comparison finds an unknown type.
constexpr std::uint8_t LAST_BINARY_TYPE = static_cast<std::uint8_t>(BinaryType::PrimitiveArray);

// Size of a primitive member's value, or 0 for the types the save classes
// never hold (char and decimal have variable sizes, null and string are not
// member types at all).
std::size_t PrimitiveSize(std::uint8_t code) {
    switch (code) {
        case 1: case 2: case 10: return 1;            // Boolean, Byte, SByte
        case 7: case 14: return 2;                    // Int16, UInt16
        case 8: case 11: case 15: return 4;           // Int32, Single, UInt32
        case 6: case 9: case 12: case 13: case 16: return 8;  // Double, Int64, TimeSpan, DateTime, UInt64
        default: return 0;
    }
}

// Accepts more than PrimitiveSize does: 3, 5 and 18 pass here but have size 0, so ReadMemberTypes
// still refuses them for plain members.
bool IsPrimitiveArrayType(std::uint8_t code) { return code >= 1 && code <= 18 && code != 4 && code != 17; }

std::string Number(std::int32_t value) { return std::to_string(value); }
}  // namespace

// The state is handed out only after all three steps succeed, so a caller never gets a partly
// filled one; error is written only on failure.
std::optional<DataState> NrbfReader::Read(std::string_view bytes, std::string& error) {
    NrbfReader reader(bytes);
    DataState state;
    if (reader.Parse() && reader.CheckReferences() && reader.Resolve(state)) return state;
    error = reader.error_;
    return std::nullopt;
}

// Returns false so that a caller can fail and leave in one statement.
bool NrbfReader::Fail(std::string message) {
    error_ = std::move(message);
    return false;
}

bool NrbfReader::ReadByte(std::uint8_t& value) {
    if (pos_ >= bytes_.size()) return Fail("the stream ends early");
    value = static_cast<std::uint8_t>(bytes_[pos_++]);
    return true;
}

bool NrbfReader::ReadInt32(std::int32_t& value) {
    // Each advance of pos_ is checked first, so it never passes the end and this subtraction
    // cannot wrap.
    if (bytes_.size() - pos_ < 4) return Fail("the stream ends early");
    std::uint32_t bits = 0;
    // Puts the bytes together low byte first whatever the machine's own order: 01 02 00 00 gives 1
    // + 2 * 256 = 513.
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t(static_cast<std::uint8_t>(bytes_[pos_++])) << (8 * i);
    value = static_cast<std::int32_t>(bits);
    return true;
}

bool NrbfReader::Skip(std::size_t count) {
    // Compares with what is left instead of adding to pos_, so a huge count cannot overflow.
    if (bytes_.size() - pos_ < count) return Fail("the stream ends early");
    pos_ += count;
    return true;
}

bool NrbfReader::ReadString(std::string& text) {
    // The length is 7 bits per byte, low bits first, at most 5 bytes, and
    // never more than a signed 32-bit count.
    std::uint64_t length = 0;
    // The bytes AC 02 give 44 + (2 << 7) = 300; the top bit of AC says that another byte follows.
    for (int i = 0;; ++i) {
        if (i == MAX_LENGTH_PREFIX_BYTES) return Fail("a string length prefix runs past 5 bytes");
        std::uint8_t byte;
        if (!ReadByte(byte)) return false;
        length |= std::uint64_t(byte & 0x7F) << (7 * i);
        if (!(byte & 0x80)) break;
    }
    // Five bytes carry 35 bits, more than a signed 32-bit count can hold.
    if (length > 0x7FFFFFFF) return Fail("a string length prefix is out of range");
    if (length > bytes_.size() - pos_) return Fail("a string runs past the end of the stream");
    const std::string_view raw = bytes_.substr(pos_, length);
    if (!Utf8::IsValid(raw)) return Fail("a string is not valid UTF-8");
    text.assign(raw);
    pos_ += length;
    return true;
}

// Keeps only the root id for later; whether such an object exists comes out in Resolve. The header
// id is read just to move past it.
bool NrbfReader::ReadHeader() {
    std::uint8_t type;
    if (!ReadByte(type)) return false;
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
        return Fail("the stream does not start with a header record");
    std::int32_t headerId, major, minor;
    if (!ReadInt32(rootId_) || !ReadInt32(headerId) || !ReadInt32(major) || !ReadInt32(minor)) return false;
    if (major != MAJOR_VERSION || minor != MINOR_VERSION)
        return Fail("unsupported format version " + Number(major) + "." + Number(minor));
    return true;
}

// Only the id is kept, for ReadLibraryReference to look up; the name is read to get past it and to
// check its encoding.
bool NrbfReader::ReadLibrary() {
    std::int32_t id;
    std::string name;
    if (!ReadInt32(id) || !ReadString(name)) return false;
    if (id == 0) return Fail("a library id of 0");
    if (!libraries_.insert(id).second) return Fail("library id " + Number(id) + " is used twice");
    return true;
}

// Looks only at libraries read so far, so a library record has to come before the class that names
// it.
bool NrbfReader::ReadLibraryReference() {
    std::int32_t id;
    if (!ReadInt32(id)) return false;
    if (!libraries_.count(id)) return Fail("a class names library " + Number(id) + ", which is not in the stream");
    return true;
}

bool NrbfReader::Parse() {
    if (!ReadHeader()) return false;
    // Each turn first takes finished objects off the stack. An owner counts a nested object as
    // soon as that object's record has begun, so finishing the innermost one may complete several
    // owners at once. Empty classes and arrays of length 0 leave here too.
    for (;;) {
        while (!pending_.empty() && IsComplete(objects_[pending_.back()])) pending_.pop_back();
        // Primitive members stand in the stream as bare values without a record code, so they must
        // be taken before a code is read.
        if (const MemberType* primitive = NextPrimitiveMember()) {
            if (!ReadPrimitiveMember(*primitive)) return false;
            continue;
        }
        std::uint8_t code;
        if (pos_ == bytes_.size()) return Fail("the stream ends before its end record");
        if (!ReadByte(code)) return false;
        const auto type = static_cast<RecordType>(code);
        if (type == RecordType::BinaryLibrary) {
            // A library comes just before the first class that needs it,
            // wherever that is.
            if (!ReadLibrary()) return false;
        } else if (pending_.empty()) {
            // The end record counts only when nothing is left to fill; inside an open class or
            // array it ends up in ReadObject as an unexpected type.
            if (type == RecordType::MessageEnd) break;
            std::int32_t id;
            if (!ReadObject(type, id)) return false;
        } else if (objects_[pending_.back()].kind == Object::Kind::Class) {
            if (!ReadMemberSlot(type)) return false;
        } else {
            if (!ReadArraySlot(type)) return false;
        }
    }
    if (pos_ != bytes_.size()) return Fail("bytes follow the end record");
    return true;
}

bool NrbfReader::IsComplete(const Object& object) const {
    // filled counts null slots too, whereas elements holds only the slots that refer to an object.
    if (object.kind == Object::Kind::Array) return object.filled == object.length;
    return object.members.size() == classes_[object.classIndex].memberTypes.size();
}

const NrbfReader::MemberType* NrbfReader::NextPrimitiveMember() const {
    if (pending_.empty()) return nullptr;
    const Object& object = objects_[pending_.back()];
    if (object.kind != Object::Kind::Class) return nullptr;
    // The number of members read so far is the index of the next one. It is in range because Parse
    // has already removed complete objects from the stack.
    const MemberType& type = classes_[object.classIndex].memberTypes[object.members.size()];
    return type.binary == BinaryType::Primitive ? &type : nullptr;
}

bool NrbfReader::ReadPrimitiveMember(const MemberType& type) {
    // A skipped value still leaves a placeholder, because Member finds a value by the position of
    // its name.
    Value value{Value::Kind::OtherPrimitive, 0};
    if (type.primitive == static_cast<std::uint8_t>(PrimitiveType::Int32)) {
        value.kind = Value::Kind::Int32;
        if (!ReadInt32(value.number)) return false;
    } else if (!Skip(PrimitiveSize(type.primitive))) {
        return false;
    }
    objects_[pending_.back()].members.push_back(value);
    return true;
}

// Checks only the range of the id; the object itself may come later in the stream, so
// CheckReferences looks for it.
bool NrbfReader::ReadReference(std::int32_t& id) {
    if (!ReadInt32(id)) return false;
    if (id <= 0) return Fail("a reference to object " + Number(id) + ", which cannot exist");
    return true;
}

bool NrbfReader::ReadMemberSlot(RecordType type) {
    // Taken before ReadObject, which may put a nested object on top of the stack. It is an index
    // because objects_ can grow in the meantime.
    const std::size_t owner = pending_.back();
    Value value{Value::Kind::Reference, 0};
    // A slot holds a null, a reference by id or an object written in place, which is stored as a
    // reference to its id. Runs of nulls belong to arrays and fail in ReadObject.
    if (type == RecordType::ObjectNull)
        value.kind = Value::Kind::Null;
    else if (type == RecordType::MemberReference ? !ReadReference(value.number) : !ReadObject(type, value.number))
        return false;
    objects_[owner].members.push_back(value);
    return true;
}

bool NrbfReader::ReadArraySlot(RecordType type) {
    const std::size_t owner = pending_.back();
    // At least 1, since a full array would have left the stack.
    const std::int32_t free = objects_[owner].length - objects_[owner].filled;
    std::int32_t nulls = 0;
    if (type == RecordType::ObjectNull) {
        nulls = 1;
    } else if (type == RecordType::ObjectNullMultiple256) {
        std::uint8_t count;
        if (!ReadByte(count)) return false;
        nulls = count;
    } else if (type == RecordType::ObjectNullMultiple) {
        if (!ReadInt32(nulls)) return false;
    } else {
        std::int32_t id;
        if (type == RecordType::MemberReference ? !ReadReference(id) : !ReadObject(type, id)) return false;
        // Looked up only after ReadObject, which may have grown objects_ and moved its contents.
        Object& array = objects_[owner];
        // Stores the slot's index and then counts it: an object, two nulls and an object give
        // elements with indexes 0 and 3.
        array.elements.push_back({array.filled++, id});
        return true;
    }
    // A negative run would move filled backwards, and an empty one would fill nothing.
    if (nulls < 1) return Fail("a run of " + Number(nulls) + " nulls");
    // IsComplete tests for equality, so filled must never step past the length.
    if (nulls > free) return Fail("a run of nulls goes past the end of its array");
    objects_[owner].filled += nulls;
    return true;
}

// Reads an object whose record code is already consumed and returns its id. Members and elements
// of a class or array are not read here; Register puts it on the stack and Parse fills it.
bool NrbfReader::ReadObject(RecordType type, std::int32_t& id) {
    switch (type) {
        case RecordType::ClassWithMembersAndTypes: return ReadClass(true, id);
        case RecordType::SystemClassWithMembersAndTypes: return ReadClass(false, id);
        case RecordType::ClassWithId: return ReadClassWithId(id);
        case RecordType::BinaryObjectString: return ReadObjectString(id);
        case RecordType::BinaryArray: return ReadArray(true, id);
        case RecordType::ArraySingleObject: return ReadArray(false, id);
        default: return Fail("unexpected record type " + Number(static_cast<std::uint8_t>(type)));
    }
}

bool NrbfReader::ReadClass(bool withLibrary, std::int32_t& id) {
    ClassInfo info;
    std::int32_t count;
    if (!ReadInt32(id) || !ReadString(info.name) || !ReadInt32(count)) return false;
    if (count < 0) return Fail("a class with " + Number(count) + " members");
    // No space is reserved for count names, so a count far too large fails at the end of the
    // stream instead of asking for a huge block of memory.
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name;
        if (!ReadString(name)) return false;
        info.memberNames.push_back(std::move(name));
    }
    if (!ReadMemberTypes(info)) return false;
    if (withLibrary && !ReadLibraryReference()) return false;
    // The description is kept apart from the object, so that later objects of the class can share
    // it through its index.
    classes_.push_back(std::move(info));
    Object object(Object::Kind::Class);
    object.classIndex = classes_.size() - 1;
    return Register(id, std::move(object));
}

// The types come in two runs: first one code per member, then the details of those that have any,
// in the same order. Codes 0 1 0 (primitive, string, primitive) are followed by just two detail
// bytes.
bool NrbfReader::ReadMemberTypes(ClassInfo& info) {
    const std::size_t count = info.memberNames.size();
    if (bytes_.size() - pos_ < count) return Fail("the stream ends early");
    for (std::size_t i = 0; i < count; ++i) {
        const auto code = static_cast<std::uint8_t>(bytes_[pos_++]);
        if (code > LAST_BINARY_TYPE) return Fail("unknown member type " + Number(code));
        info.memberTypes.push_back({static_cast<BinaryType>(code), 0});
    }
    for (MemberType& type : info.memberTypes) {
        if (!ReadTypeInfo(type.binary, type.primitive)) return false;
        if (type.binary == BinaryType::Primitive && PrimitiveSize(type.primitive) == 0)
            return Fail("unsupported primitive member type " + Number(type.primitive));
    }
    return true;
}

// Sets primitive only for the two primitive kinds. Class names are read just to move past them,
// and the remaining kinds carry no details.
bool NrbfReader::ReadTypeInfo(BinaryType type, std::uint8_t& primitive) {
    std::string name;
    switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            if (!ReadByte(primitive)) return false;
            if (!IsPrimitiveArrayType(primitive)) return Fail("unknown primitive type " + Number(primitive));
            return true;
        case BinaryType::SystemClass: return ReadString(name);
        case BinaryType::Class: return ReadString(name) && ReadLibraryReference();
        default: return true;
    }
}

// Later objects of a class carry only their own id and that of an earlier object with the same
// description. The lookup happens during parsing, so that object must already have been read.
bool NrbfReader::ReadClassWithId(std::int32_t& id) {
    std::int32_t metadataId;
    if (!ReadInt32(id) || !ReadInt32(metadataId)) return false;
    const Object* described = Find(metadataId);
    if (!described || described->kind != Object::Kind::Class)
        return Fail("a class reuses the description of object " + Number(metadataId) + ", which is no class before it");
    Object object(Object::Kind::Class);
    object.classIndex = described->classIndex;
    return Register(id, std::move(object));
}

// Only the form with types states a shape, rank and element type; the other goes straight from id
// to length.
bool NrbfReader::ReadArray(bool withTypes, std::int32_t& id) {
    Object object(Object::Kind::Array);
    if (!ReadInt32(id)) return false;
    if (withTypes) {
        std::uint8_t shape, elementType, primitive;
        std::int32_t rank;
        if (!ReadByte(shape) || !ReadInt32(rank)) return false;
        if (shape != static_cast<std::uint8_t>(BinaryArrayType::Single) || rank != 1)
            return Fail("an array that is not a plain single-dimension array");
        if (!ReadInt32(object.length) || !ReadByte(elementType)) return false;
        // Arrays of records: anything else is no list of save records.
        if (elementType < static_cast<std::uint8_t>(BinaryType::String) ||
            elementType > static_cast<std::uint8_t>(BinaryType::Class))
            return Fail("an array of unsupported element type " + Number(elementType));
        if (!ReadTypeInfo(static_cast<BinaryType>(elementType), primitive)) return false;
    } else if (!ReadInt32(object.length)) {
        return false;
    }
    // The length is not held against the bytes left, because a single record can stand for many
    // nulls. No memory is set aside for it either.
    if (object.length < 0) return Fail("an array of length " + Number(object.length));
    return Register(id, std::move(object));
}

bool NrbfReader::ReadObjectString(std::int32_t& id) {
    Object object(Object::Kind::String);
    if (!ReadInt32(id) || !ReadString(object.text)) return false;
    return Register(id, std::move(object));
}

bool NrbfReader::Register(std::int32_t id, Object object) {
    if (id == 0) return Fail("an object id of 0");
    // The current size is the index the object is about to get, so this has to come before the
    // push.
    if (!objectIndex_.emplace(id, objects_.size()).second) return Fail("object id " + Number(id) + " is used twice");
    // A string is complete once read; classes and arrays go on the stack to be filled.
    const bool filled = object.kind != Object::Kind::String;
    objects_.push_back(std::move(object));
    if (filled) pending_.push_back(objects_.size() - 1);
    return true;
}

// Goes over the stored members and elements only. The root id is not among them and is checked in
// Resolve.
bool NrbfReader::CheckReferences() {
    auto check = [this](std::int32_t id) {
        return objectIndex_.count(id) ? true : Fail("a reference to object " + Number(id) + ", which is not in the stream");
    };
    for (const Object& object : objects_) {
        for (const Value& value : object.members)
            if (value.kind == Value::Kind::Reference && !check(value.number)) return false;
        for (const Element& element : object.elements)
            if (!check(element.objectId)) return false;
    }
    return true;
}

const NrbfReader::Object* NrbfReader::Find(std::int32_t id) const {
    const auto found = objectIndex_.find(id);
    return found == objectIndex_.end() ? nullptr : &objects_[found->second];
}

// Expects a class object that Parse has completed, so that names and members match one to one.
// Returns null for an unknown name, and the first match if a name occurs twice.
const NrbfReader::Value* NrbfReader::Member(const Object& object, std::string_view name) const {
    const ClassInfo& info = classes_[object.classIndex];
    for (std::size_t i = 0; i < info.memberNames.size(); ++i)
        if (info.memberNames[i] == name) return &object.members[i];
    return nullptr;
}

// A missing member, a null, an object of another kind and another class name all give null, so
// calls can be nested without checks in between.
const NrbfReader::Object* NrbfReader::FindClass(const Value* value, std::string_view name, bool prefix) const {
    if (!value || value->kind != Value::Kind::Reference) return nullptr;
    const Object* object = Find(value->number);
    if (!object || object->kind != Object::Kind::Class) return nullptr;
    const std::string& className = classes_[object->classIndex].name;
    const bool matches = prefix ? className.starts_with(name) : className == name;
    return matches ? object : nullptr;
}

const std::string* NrbfReader::MemberString(const Object& object, std::string_view name) const {
    const Value* value = Member(object, name);
    if (!value || value->kind != Value::Kind::Reference) return nullptr;
    const Object* string = Find(value->number);
    return string && string->kind == Object::Kind::String ? &string->text : nullptr;
}

// Follows the root's list to its backing array and size, then takes the key and value of each
// record in order.
bool NrbfReader::Resolve(DataState& result) {
    const Value root{Value::Kind::Reference, rootId_};
    const Object* state = FindClass(&root, DATA_STATE_CLASS, false);
    if (!state) return Fail("the root object is no " + std::string(DATA_STATE_CLASS));
    const Object* list = FindClass(Member(*state, ITEMS_MEMBER), LIST_CLASS_PREFIX, true);
    if (!list) return Fail("the root holds no list of save records");
    const Value* arrayValue = Member(*list, LIST_ARRAY_MEMBER);
    const Value* size = Member(*list, LIST_SIZE_MEMBER);
    const Object* array = arrayValue && arrayValue->kind == Value::Kind::Reference ? Find(arrayValue->number) : nullptr;
    // The size may be smaller than the array, whose spare slots are ignored: size 3 in an array of
    // 4 reads slots 0 to 2.
    if (!array || array->kind != Object::Kind::Array || !size || size->kind != Value::Kind::Int32 ||
        size->number < 0 || size->number > array->length)
        return Fail("the list of save records is malformed");

    // Elements are stored in slot order without the nulls, so up to the first gap the position
    // equals the slot. With slots 0 and 2 filled, elements[1] has index 2 and record 1 is reported
    // missing.
    for (std::int32_t i = 0; i < size->number; ++i) {
        // Slots within the list's size are never null.
        if (static_cast<std::size_t>(i) >= array->elements.size() || array->elements[i].index != i)
            return Fail("save record " + Number(i) + " is missing");
        // Wrapped as a reference so that FindClass checks an element just as it checks the root
        // and the members.
        const Value element{Value::Kind::Reference, array->elements[i].objectId};
        const Object* record = FindClass(&element, SAVE_DATA_CLASS, false);
        const std::string* key = record ? MemberString(*record, KEY_MEMBER) : nullptr;
        const std::string* value = record ? MemberString(*record, VALUE_MEMBER) : nullptr;
        // An empty string is accepted as key or value, a null is not.
        if (!key || !value) return Fail("save record " + Number(i) + " is malformed");
        result.AddItem(SaveData(*key, *value));
    }
    return true;
}
