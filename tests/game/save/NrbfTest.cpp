/*
 * Checks the save stream's writer and reader against a fixture composed by hand, against each
 * other, and against streams put together with NrbfStreamBuilder. The acceptance cases rearrange
 * the records and must still give the expected data. The refusal cases start from one valid
 * stream, which OneRecord builds from replaceable Parts, and must give an error containing a
 * certain phrase. Read returns an empty optional on failure and puts the reason in its error
 * argument, so the tests look at both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/save/NrbfReader.h"
#include "game/save/NrbfWriter.h"
#include "game/save/Bytes.h"
#include "game/save/NrbfStreamBuilder.h"

namespace {

using B = NrbfStreamBuilder;

DataState State(std::initializer_list<SaveData> items) {
    DataState state;
    for (const SaveData& item : items) state.AddItem(item);
    return state;
}

DataState TwoRecords() { return State({{"LastSeed", "m"}, {"difficulty_multiplier", "kth"}}); }

// Accepted streams give a fixed text that matches none of the expected phrases, so a malformed
// stream that gets through fails its case visibly.
std::string ReadError(const std::string& bytes) {
    std::string error;
    const auto state = NrbfReader::Read(bytes, error);
    return state ? "(accepted)" : error;
}

// The list and its array up to the array's slots, as a writer lays them out.
B& ListAndArray(B& b, std::int32_t size, std::int32_t length) {
    // The list has id 3 and refers to its array as 4. The size is written twice, once for _size
    // and once for _version. The caller has to fill exactly `length` slots next.
    return b.ListClass(3).Ref(4).I32(size).I32(size).SaveDataArray(4, length);
}

// One record, LastSeed = "m", in the writer's arrangement, with each part
// replaceable so a case can break exactly one field.
struct Parts {
    std::function<void(B&)> header = [](B& b) { b.Header(); };
    std::function<void(B&)> slots = [](B& b) { b.Ref(5); };
    // The list's count and the array's slots are separate so that they can disagree: a size of 2
    // over a length of 1 has to be refused.
    std::int32_t size = 1, length = 1;
    // Object 5 is what the default slot refers to; 6 and 7 are its key and value strings.
    std::function<void(B&)> record = [](B& b) { b.SaveDataClass(5).String(6, "LastSeed").String(7, "m"); };
    std::function<void(B&)> end = [](B& b) { b.End(); };
};

// The ids form a chain: root 1 refers to list 3, the list to array 4, the array's slot to record
// 5. A replaced part has to keep the ids that the others refer to, unless breaking them is the
// point of the case.
std::string OneRecord(const Parts& p) {
    B b;
    p.header(b);
    b.Library().DataStateClass().Ref(3);
    ListAndArray(b, p.size, p.length);
    p.slots(b);
    p.record(b);
    p.end(b);
    return b.bytes();
}

}  // namespace

// Compares byte for byte. A round trip alone would miss a mistake that writer and reader share,
// which the hand-made fixture does not.
TEST(NrbfWriter, WritesTheStreamComposedByHandFromTheFormat) {
    const std::string expected = Bytes::FromHexFixture("TwoRecords.nrbf.hex");
    EXPECT_EQ(NrbfWriter::Write(TwoRecords()), expected);
}

TEST(NrbfReader, ReadsTheStreamComposedByHand) {
    std::string error;
    const auto state = NrbfReader::Read(Bytes::FromHexFixture("TwoRecords.nrbf.hex"), error);
    ASSERT_TRUE(state) << error;
    EXPECT_EQ(*state, TwoRecords());
}

// Besides length and script this covers empty strings and a NUL inside a value, which needs the
// explicit length of 2 because a plain literal would end at the NUL. The 300 bytes get the prefix
// AC 02: the low seven bits, 2C, with the continuation bit set, then 300 >> 7 = 2.
TEST(NrbfWriter, RoundTripsTextOfAnyLengthAndScript) {
    // 300 bytes need a two-byte length prefix; a run of 3 nulls pads 5 records to 8 slots.
    const DataState state = State({{std::string(300, 'k'), "v"},
                                   {"Größe", "日本語 😀"},
                                   {"", ""},
                                   {"a", std::string("\0b", 2)},
                                   {"e", "x"}});
    std::string error;
    const auto back = NrbfReader::Read(NrbfWriter::Write(state), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, state);
    // An empty optional never equals a DataState, so this comparison also fails when the stream is
    // refused.
    EXPECT_EQ(NrbfReader::Read(NrbfWriter::Write(DataState{}), error), DataState{}) << error;
}

TEST(NrbfReader, AcceptsEveryArrangementOfTheSaveRecords) {
    const DataState two = State({{"LastSeed", "m"}, {"Level", "m"}});
    struct Case {
        const char* name;
        std::function<void(B&)> body;  // everything after the header
        DataState expected;
    };
    const Case cases[] = {
        {"second value by reference to the first",
         [](B& b) {
             b.Library().DataStateClass().Ref(3);
             ListAndArray(b, 2, 2).Ref(5).Ref(6);
             b.SaveDataClass(5).String(7, "LastSeed").String(8, "m");
             // ClassWithId takes the member layout from record 5, so only the values follow. The
             // value is string 8 again, shared with the first record.
             b.ClassWithId(6, 5).String(9, "Level").Ref(8);
         },
         two},
        {"reference to a string that comes later",
         [](B& b) {
             b.Library().DataStateClass().Ref(3);
             ListAndArray(b, 2, 2).Ref(5).Ref(6);
             // String 10 is written only in the next record, so the reader cannot resolve
             // references while it is still reading.
             b.SaveDataClass(5).String(7, "LastSeed").Ref(10);
             b.ClassWithId(6, 5).String(9, "Level").String(10, "m");
         },
         two},
        {"records inline in the array, one with a negative id",
         [](B& b) {
             b.Library().DataStateClass().Ref(3);
             ListAndArray(b, 2, 2);
             // The records stand in the array's slots themselves, without references. The negative
             // id has to work both as an object's own id and as the class that the next record
             // reuses.
             b.SaveDataClass(-5).String(7, "LastSeed").String(8, "m");
             b.ClassWithId(6, -5).String(9, "Level").String(10, "m");
         },
         two},
        {"the list inline in the root, the record inline in its array",
         [](B& b) {
             // The list's record takes the place of the reference to 3 as the root's member value.
             b.Library().DataStateClass();
             ListAndArray(b, 1, 1).SaveDataClass(5).String(6, "LastSeed").String(7, "m");
         },
         State({{"LastSeed", "m"}})},
        {"objects written before the ones that refer to them",
         [](B& b) {
             b.Library().DataStateClass().Ref(3);
             // Record, array and list come in reverse, so the references to 5 and 4 point
             // backwards; only the root's reference to 3 points ahead.
             b.SaveDataClass(5).String(6, "LastSeed").String(7, "m");
             b.SaveDataArray(4, 1).Ref(5);
             b.ListClass(3).Ref(4).I32(1).I32(1);
         },
         State({{"LastSeed", "m"}})},
        {"every kind of null run, and an untyped object array",
         [](B& b) {
             b.Library().DataStateClass().Ref(3);
             b.ListClass(3).Ref(4).I32(2).I32(9);
             // The runs have to fill the 300 slots exactly: 2 references + 1 null + 2 + 295. Type
             // 16 is the array of plain objects, which names no element class. The _version of 9
             // differs from the size, and that must not matter.
             b.U8(16).I32(4).I32(300).Ref(5).Ref(6).Null().Nulls256(2).Nulls(295);
             b.SaveDataClass(5).String(7, "LastSeed").String(8, "m");
             b.ClassWithId(6, 5).String(9, "Level").String(10, "m");
         },
         two},
        {"a library declared inside the array, just before its first class",
         [](B& b) {
             b.Library().DataStateClass().Ref(3);
             // The library record takes up no slot: the array has a length of 1, and the class
             // after it still fills that slot. The class names library 20 instead of the usual 2.
             ListAndArray(b, 1, 1).Library(20).SaveDataClass(5, 20).String(6, "LastSeed").String(7, "m");
         },
         State({{"LastSeed", "m"}})},
        {"a list with no records",
         [](B& b) {
             b.Library().DataStateClass().Ref(3);
             ListAndArray(b, 0, 0);
         },
         DataState{}},
    };
    for (const Case& c : cases) {
        B b;
        b.Header();
        c.body(b);
        b.End();
        std::string error;
        const auto state = NrbfReader::Read(b.bytes(), error);
        // Has to be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(state) << c.name << ": " << error;
        EXPECT_EQ(*state, c.expected) << c.name;
    }
}

TEST(NrbfReader, RefusesMalformedStreams) {
    // The unchanged stream must be accepted first; otherwise the cases below could be refused for
    // a reason they all share.
    ASSERT_EQ(ReadError(OneRecord({})), "(accepted)");
    auto withRecord = [](std::function<void(B&)> record) {
        Parts p;
        p.record = std::move(record);
        return OneRecord(p);
    };
    // The list's size stays 1 whatever the length. With a length of 2, one slot is left after the
    // record for the null run under test.
    auto withSlots = [](std::int32_t length, std::function<void(B&)> slots) {
        Parts p;
        p.length = length;
        p.slots = std::move(slots);
        return OneRecord(p);
    };
    // Writes the value's record by hand, type 6 and id 7, because Str can only produce a correct
    // length prefix. The raw bytes hold both prefix and text.
    auto withValue = [&](std::string raw) {
        return withRecord([raw](B& b) { b.SaveDataClass(5).String(6, "LastSeed").U8(6).I32(7).Raw(raw); });
    };
    // The header takes 17 bytes, one for the type and four 32-bit numbers, so substr(17) removes
    // just that. Cutting at 19 leaves the library's type byte and the first of the four bytes of
    // its id.
    const std::string stream = OneRecord({});
    struct Case {
        const char* name;
        std::string bytes;
        // Part of the message is enough; the rest of the wording is free to change.
        const char* error;
    };
    // Several cases sit right at a limit. The prefix FF FF FF FF 07 is 2147483647, a valid int32
    // that exceeds the stream, while 0F as the last byte gives 4294967295, out of range. A run of
    // 2 nulls after one reference overshoots a 2-slot array by one. In the case of a record that
    // is a string, the class moves to id 8 and a string takes id 5, so the slot's reference still
    // resolves, but to the wrong kind of object.
    const Case cases[] = {
        {"version 2.0", OneRecord({.header = [](B& b) { b.Header(1, 2, 0); }}), "version 2.0"},
        {"version 1.1", OneRecord({.header = [](B& b) { b.Header(1, 1, 1); }}), "version 1.1"},
        {"no header", stream.substr(17), "does not start with a header"},
        {"empty", "", "ends early"},
        {"object id 0", withRecord([](B& b) { b.SaveDataClass(5).String(0, "LastSeed").String(7, "m"); }), "id of 0"},
        {"duplicate id", withRecord([](B& b) { b.SaveDataClass(5).String(6, "LastSeed").String(6, "m"); }),
         "id 6 is used twice"},
        {"library id 0", OneRecord({.header = [](B& b) { b.Header().Library(0); }}), "library id of 0"},
        {"reference to no object", withSlots(1, [](B& b) { b.Ref(9); }), "object 9, which is not in the stream"},
        {"reference to id 0", withSlots(1, [](B& b) { b.Ref(0); }), "cannot exist"},
        {"class of an unknown library", withRecord([](B& b) { b.SaveDataClass(5, 9).String(6, "K").String(7, "m"); }),
         "library 9"},
        {"class reusing no class", withRecord([](B& b) { b.ClassWithId(5, 42).String(6, "K").String(7, "m"); }),
         "object 42"},
        {"null run of 0", withSlots(2, [](B& b) { b.Ref(5).Nulls256(0); }), "run of 0 nulls"},
        {"null run of 0 (32-bit)", withSlots(2, [](B& b) { b.Ref(5).Nulls(0); }), "run of 0 nulls"},
        {"negative null run", withSlots(2, [](B& b) { b.Ref(5).Nulls(-1); }), "run of -1 nulls"},
        {"null run past the end", withSlots(2, [](B& b) { b.Ref(5).Nulls256(2); }), "past the end of its array"},
        {"huge null run", withSlots(2, [](B& b) { b.Ref(5).Nulls(0x7FFFFFFF); }), "past the end of its array"},
        {"null as a member", withRecord([](B& b) { b.SaveDataClass(5).String(6, "K").Nulls256(1); }),
         "unexpected record type 13"},
        {"invalid UTF-8", withValue(std::string("\x02\xC3\x28", 3)), "not valid UTF-8"},
        {"overlong UTF-8", withValue(std::string("\x02\xC0\xAF", 3)), "not valid UTF-8"},
        {"UTF-8 surrogate", withValue(std::string("\x03\xED\xA0\x80", 4)), "not valid UTF-8"},
        {"length prefix of 6 bytes", withValue(std::string("\x80\x80\x80\x80\x80\x01", 6)), "past 5 bytes"},
        {"length prefix past int32", withValue(std::string("\xFF\xFF\xFF\xFF\x0F", 5)), "out of range"},
        {"length past the stream", withValue(std::string("\xFF\xFF\xFF\xFF\x07", 5)), "past the end of the stream"},
        {"missing end", OneRecord({.end = [](B&) {}}), "ends before its end record"},
        {"end inside an object", withRecord([](B& b) { b.SaveDataClass(5).String(6, "K"); }),
         "unexpected record type 11"},
        {"cut inside a number", stream.substr(0, 19), "ends early"},
        {"trailing bytes", stream + std::string(1, '\0'), "bytes follow the end record"},
        {"unknown record", OneRecord({.end = [](B& b) { b.U8(99); }}), "unexpected record type 99"},
        {"root is not a DataState", OneRecord({.header = [](B& b) { b.Header(5); }}), "root object is no DataState"},
        {"size beyond the array", OneRecord({.size = 2}), "list of save records is malformed"},
        {"null record in the list", withSlots(1, [](B& b) { b.Null(); }), "save record 0 is missing"},
        {"record that is a string",
         withRecord([](B& b) { b.SaveDataClass(8).String(6, "K").String(7, "m").String(5, "x"); }),
         "save record 0 is malformed"},
        {"key that is null", withRecord([](B& b) { b.SaveDataClass(5).Null().String(7, "m"); }),
         "save record 0 is malformed"},
    };
    for (const Case& c : cases) {
        const std::string error = ReadError(c.bytes);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": got \"" << error << "\"";
    }
}
