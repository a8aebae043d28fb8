/*
 * Exercises the static SaveSystem from both sides: typed setters and getters in memory, and the
 * file that SaveToDisk leaves behind, read back as raw bytes or records. The three suite names are
 * aliases of one fixture, so they share the same setup and differ only in what they group. The
 * store outlives a single call chain, so a new run of the game has to be imitated with Reset or
 * Restart before Initialize reads a file again. Log lines are part of the checked behaviour, and a
 * Capture must exist before the call whose lines it is to collect.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "game/save/Bytes.h"
#include "game/save/SaveStoreTest.h"
#include "game/save/SerializatorBinary.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {
// Reads the records without going through SaveSystem, so order, count and still scrambled values
// become visible. A failed read is recorded as a test failure and handed back as an empty
// optional, so the caller runs on and needs its own check before using the state.
std::optional<DataState> LoadFile(const std::filesystem::path& path) {
    std::string error;
    auto state = SerializatorBinary::LoadBinary(path, error);
    EXPECT_TRUE(state) << error;
    return state;
}
}  // namespace

using SaveSystemGetters = SaveStoreTest;

TEST_F(SaveSystemGetters, GiveTheirDefaultsForAnEmptyNameAndAMissingKey) {
    SaveSystem::Initialize("Profile.bin");
    // An int has two different fallbacks: 0 for an empty name, but -1 for a key that was never
    // stored. Code that asks for the level number can thus tell a fresh install from level 0.
    EXPECT_EQ(SaveSystem::GetInt(""), 0);
    EXPECT_EQ(SaveSystem::GetInt("CurrentLevelNumber"), -1);  // a fresh install
    EXPECT_EQ(SaveSystem::GetFloat(""), 0);
    EXPECT_EQ(SaveSystem::GetFloat("difficulty_multiplier"), 0);
    EXPECT_EQ(SaveSystem::GetString("missing"), "");
    EXPECT_FALSE(SaveSystem::GetBool("missing"));
    EXPECT_EQ(SaveSystem::GetVector2("missing"), Vector2(0, 0));
    EXPECT_EQ(SaveSystem::GetVector3("missing"), Vector3(0, 0, 0));
    // A colour falls back to opaque white, not to zeros as the vectors do.
    EXPECT_EQ(SaveSystem::GetColor(""), Color(1, 1, 1, 1));
    EXPECT_EQ(SaveSystem::GetColor("missing"), Color(1, 1, 1, 1));
}

TEST_F(SaveSystemGetters, ReadStoredTextThatDoesNotParseAsTheirDefaults) {
    SaveSystem::Initialize("Profile.bin");
    // Overwrites one key and returns its name, so the text is in place before the getter around
    // the call runs. Each line below therefore tests only its own text.
    auto stored = [](const char* text) {
        SaveSystem::SetString("k", text);
        return "k";
    };
    EXPECT_EQ(SaveSystem::GetInt(stored("1.2")), 0);
    EXPECT_EQ(SaveSystem::GetInt(stored("abc")), 0);
    // Too large for a 32-bit int, whose maximum is 2147483647. The result is 0, neither clamped
    // nor wrapped.
    EXPECT_EQ(SaveSystem::GetInt(stored("99999999999")), 0);
    EXPECT_EQ(SaveSystem::GetFloat(stored("1.2.3")), 0);
    EXPECT_EQ(SaveSystem::GetFloat(stored("1,5")), 15);  // "," groups digits, it never separates decimals
    EXPECT_FALSE(SaveSystem::GetBool(stored("true")));
    EXPECT_FALSE(SaveSystem::GetBool(stored("0")));
    EXPECT_EQ(SaveSystem::GetString(stored("any text")), "any text");
    // A wrong number of parts rejects the whole value, while a part that does not parse turns only
    // itself into 0. So "1|2|3" read as a Vector2 gives (0, 0), but "a|2" keeps its 2 and "1||3"
    // becomes (1, 0, 3).
    EXPECT_EQ(SaveSystem::GetVector2(stored("1|2|3")), Vector2(0, 0));
    EXPECT_EQ(SaveSystem::GetVector2(stored("a|2")), Vector2(0, 2));
    EXPECT_EQ(SaveSystem::GetVector3(stored("1|2")), Vector3(0, 0, 0));
    EXPECT_EQ(SaveSystem::GetVector3(stored("1||3")), Vector3(1, 0, 3));
    EXPECT_EQ(SaveSystem::GetColor(stored("1|2|3")), Color(1, 1, 1, 1));
    // With four parts present, the bad one becomes 0 and not the 1 it has in the white default.
    EXPECT_EQ(SaveSystem::GetColor(stored("0.5|x|0|1")), Color(0.5f, 0, 0, 1));

    // Only text is stored, not the type it came from. The float is kept as "1.2", which is no int
    // text, so GetInt gives 0 instead of cutting it to 1; the Vector3 has three parts, one too
    // many for GetVector2.
    SaveSystem::SetFloat("f", 1.2f);
    EXPECT_EQ(SaveSystem::GetInt("f"), 0);
    SaveSystem::SetVector3("v", {1, 2, 3});
    EXPECT_EQ(SaveSystem::GetVector2("v"), Vector2(0, 0));
}

TEST_F(SaveSystemGetters, AcceptNumberTextWithSpacesSignsAndDigitGroups) {
    SaveSystem::Initialize("Profile.bin");
    SaveSystem::SetString("k", " +12 ");
    EXPECT_EQ(SaveSystem::GetInt("k"), 12);
    SaveSystem::SetString("k", "1,234.5");
    EXPECT_EQ(SaveSystem::GetFloat("k"), 1234.5f);
    // One leading sign is accepted, as in " +12 " above, but two make the text invalid and give 0.
    SaveSystem::SetString("k", "+-1");
    EXPECT_EQ(SaveSystem::GetInt("k"), 0);
}

using SaveSystemSetters = SaveStoreTest;

TEST_F(SaveSystemSetters, StoreEachTypeInItsTextForm) {
    SaveSystem::Initialize("Profile.bin");
    // The lambdas capture nothing, which is what lets them convert to a plain function pointer.
    struct Case {
        void (*store)();
        const char* text;
    };
    // Floats come out with up to seven significant digits and no trailing zeros: a third becomes
    // "0.3333333" and 1.2f stays "1.2" although the float is not exactly 1.2. Large values switch
    // to exponent form, and the parts of vectors and colours are joined with "|".
    const Case cases[] = {
        {[] { SaveSystem::SetInt("k", -42); }, "-42"},
        {[] { SaveSystem::SetFloat("k", 1.2f); }, "1.2"},
        {[] { SaveSystem::SetFloat("k", 1.0f / 3); }, "0.3333333"},
        {[] { SaveSystem::SetFloat("k", 1e10f); }, "1e+10"},
        {[] { SaveSystem::SetBool("k", true); }, "1"},
        {[] { SaveSystem::SetBool("k", false); }, "0"},
        {[] { SaveSystem::SetVector2("k", {0.5f, -2}); }, "0.5|-2"},
        {[] { SaveSystem::SetVector3("k", {1, 2.5f, -3}); }, "1|2.5|-3"},
        {[] { SaveSystem::SetColor("k", {1, 0.5f, 0, 0.25f}); }, "1|0.5|0|0.25"},
    };
    for (const Case& c : cases) {
        // All cases write to the same key, and GetString returns the stored text unconverted,
        // which makes the text form itself testable.
        c.store();
        EXPECT_EQ(SaveSystem::GetString("k"), c.text);
    }
}

TEST_F(SaveSystemSetters, ReplaceAValueInPlaceAndIgnoreAnEmptyName) {
    SaveSystem::Initialize("Profile.bin");
    SaveSystem::SetInt("LastSeed", 5);
    SaveSystem::SetInt("CurrentLevelNumber", 2);
    // Overwrites the first record where it stands. Had it been removed and appended, LastSeed
    // would come second in the file.
    SaveSystem::SetInt("LastSeed", 7);
    SaveSystem::SetInt("", 9);
    SaveSystem::SetString("", "x");
    SaveSystem::SaveToDisk();

    // Getters reveal neither the order nor the number of records, so the file is read. Two records
    // also show that both calls with an empty name stored nothing.
    const auto state = LoadFile(PathOf());
    ASSERT_TRUE(state);
    ASSERT_EQ(state->items.size(), 2u);
    EXPECT_EQ(state->items[0].Key, "LastSeed");
    EXPECT_EQ(state->items[1].Key, "CurrentLevelNumber");
    EXPECT_EQ(SaveSystem::GetInt("LastSeed"), 7);
}

using SaveSystemFile = SaveStoreTest;

TEST_F(SaveSystemFile, KeepsEveryTypeThroughARestart) {
    SaveSystem::Initialize("Profile.bin");
    SaveSystem::SetInt("CurrentLevelNumber", 12);
    SaveSystem::SetFloat("difficulty_multiplier", 1.2f);
    // Text beyond ASCII, with characters of two and four bytes in UTF-8, has to survive the
    // scrambling and the file unchanged.
    SaveSystem::SetString("name", "Jörg 😀");
    SaveSystem::SetBool("sound", true);
    SaveSystem::SetVector2("v2", {1.5f, -2});
    SaveSystem::SetVector3("v3", {0.1f, 200, -3});
    SaveSystem::SetColor("tint", {1, 0.5f, 0.25f, 0.75f});
    SaveSystem::SaveToDisk();

    engine::Debug::Capture log;
    Restart();
    // The whole list is compared, so a warning or a second load during the restart would fail here
    // too.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[SaveGame] --> Loading the save file: " + PathOf().string()});
    EXPECT_EQ(SaveSystem::GetInt("CurrentLevelNumber"), 12);
    EXPECT_FLOAT_EQ(SaveSystem::GetFloat("difficulty_multiplier"), 1.2f);
    EXPECT_EQ(SaveSystem::GetString("name"), "Jörg 😀");
    EXPECT_TRUE(SaveSystem::GetBool("sound"));
    EXPECT_EQ(SaveSystem::GetVector2("v2"), Vector2(1.5f, -2));
    EXPECT_EQ(SaveSystem::GetVector3("v3"), Vector3(0.1f, 200, -3));
    EXPECT_EQ(SaveSystem::GetColor("tint"), Color(1, 0.5f, 0.25f, 0.75f));
}

TEST_F(SaveSystemFile, WritesTheStreamComposedByHand) {
    SaveSystem::Initialize("Profile.bin");
    SaveSystem::SetInt("LastSeed", 7);
    SaveSystem::SetFloat("difficulty_multiplier", 1.2f);
    SaveSystem::SaveToDisk();
    // A round trip would still pass if writer and reader changed together. Comparing with fixed
    // bytes catches a change in layout, record order or number text that would leave existing
    // saves unreadable.
    EXPECT_EQ(Bytes::ReadFile(PathOf()), Bytes::FromHexFixture("TwoRecords.nrbf.hex"));
}

TEST_F(SaveSystemFile, ShowsKeysButScramblesValues) {
    SaveSystem::Initialize("Profile.bin");
    const std::string plain = "SecretValue123";
    SaveSystem::SetString("PlayerName", plain);
    SaveSystem::SaveToDisk();

    const std::string bytes = Bytes::ReadFile(PathOf());
    EXPECT_NE(bytes.find("PlayerName"), std::string::npos);
    EXPECT_EQ(bytes.find(plain), std::string::npos);
    // Each character is XOR-ed with one and the same non-zero constant.
    const auto state = LoadFile(PathOf());
    ASSERT_TRUE(state);
    const std::string& scrambled = state->items.at(0).Value;
    ASSERT_EQ(scrambled.size(), plain.size());
    // XOR undoes itself: (p ^ k) ^ p = k. The first character therefore yields the constant, and
    // the loop checks that every other position gives the same one. The size check above keeps the
    // indexing within both strings.
    const char key = scrambled[0] ^ plain[0];
    EXPECT_NE(key, 0);
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(scrambled[i] ^ plain[i], key) << i;
}

TEST_F(SaveSystemFile, WritesNothingWithoutRecordsAndLogsEachSave) {
    SaveSystem::Initialize("Profile.bin");
    engine::Debug::Capture log;
    // With no records the call returns without a file and without a log line, so an empty store
    // does not create a save.
    SaveSystem::SaveToDisk();
    EXPECT_FALSE(std::filesystem::exists(PathOf()));
    EXPECT_TRUE(log.lines().empty());

    SaveSystem::SetInt("LastSeed", 1);
    SaveSystem::SaveToDisk();
    EXPECT_TRUE(std::filesystem::exists(PathOf()));
    // The temporary file must not remain beside a finished save.
    EXPECT_FALSE(std::filesystem::exists(PathOf("Profile.bin.tmp")));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[SaveGame] --> Save game data: " + PathOf().string()});
}

TEST_F(SaveSystemFile, KeepsTheFirstFileNameOfTheProcess) {
    SaveSystem::Initialize("First.bin");
    // Without a Reset in between, a second Initialize does not change the file name.
    SaveSystem::Initialize("Second.bin");
    SaveSystem::SetInt("LastSeed", 1);
    SaveSystem::SaveToDisk();
    EXPECT_TRUE(std::filesystem::exists(PathOf("First.bin")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("Second.bin")));
}

TEST_F(SaveSystemFile, DoesNotWriteBeforeInitializeAndKeepsValuesStoredBefore) {
    SaveSystem::Initialize("Profile.bin");
    SaveSystem::SetInt("LastSeed", 3);
    SaveSystem::SetInt("CurrentLevelNumber", 4);
    SaveSystem::SaveToDisk();

    // The next run stores a value before the store is set up.
    SaveSystem::Reset();
    SaveSystem::SetInt("LastSeed", 9);
    engine::Debug::Capture log;
    SaveSystem::SaveToDisk();  // too early: it would replace the file with a single record
    EXPECT_TRUE(log.Contains("[SaveGame] --> Not saving"));
    // Both earlier records are still in the file, so the refused save left it alone.
    EXPECT_EQ(LoadFile(PathOf())->items.size(), 2u);

    SaveSystem::Initialize("Profile.bin");
    // Loading fills gaps and does not overwrite: LastSeed keeps the 9 set in memory over the 3 in
    // the file, while CurrentLevelNumber, unset in this run, takes the file's 4.
    EXPECT_EQ(SaveSystem::GetInt("LastSeed"), 9);
    EXPECT_EQ(SaveSystem::GetInt("CurrentLevelNumber"), 4);
}

TEST_F(SaveSystemFile, ReportsAFailedSaveAndLeavesTheOldFile) {
    SaveSystem::Initialize("Profile.bin");
    SaveSystem::SetInt("LastSeed", 1);
    SaveSystem::SaveToDisk();
    const std::string before = Bytes::ReadFile(PathOf());

    // A folder in the place of the checksums makes the write fail before the save is replaced.
    std::filesystem::remove(PathOf("Profile.bin.sum"));
    // The checksum file had to be removed first, since a directory cannot be created over a
    // regular file. The inner folder keeps the directory non-empty, so a plain remove or a rename
    // over it fails as well.
    std::filesystem::create_directories(PathOf("Profile.bin.sum") / "in the way");
    SaveSystem::SetInt("LastSeed", 2);
    engine::Debug::Capture log;
    SaveSystem::SaveToDisk();
    EXPECT_FALSE(log.Contains("Save game data"));
    EXPECT_TRUE(log.Contains("[SaveGame] --> Could not save game data"));
    EXPECT_EQ(Bytes::ReadFile(PathOf()), before);
}

TEST_F(SaveSystemFile, ReadsBackWhatAnotherLocaleWrote) {
    // A locale with a decimal comma, as on many players' phones.
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The character's value is the group size, here 3, so a stream using this facet would
        // print 1234 as "1.234".
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale owns the facet and deletes it. Streams made from now on would write 1.5 as "1,5",
    // which GetFloat reads as 15, so number text must not depend on the global locale.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    SaveSystem::Initialize("Profile.bin");
    SaveSystem::SetFloat("difficulty_multiplier", 1.5f);
    EXPECT_EQ(SaveSystem::GetString("difficulty_multiplier"), "1.5");
    SaveSystem::SaveToDisk();
    // Restored before the restart, so the file is written under one locale and read under another,
    // and later tests do not inherit the comma.
    std::locale::global(previous);

    Restart();
    EXPECT_EQ(SaveSystem::GetFloat("difficulty_multiplier"), 1.5f);
}

TEST_F(SaveSystemFile, KeepsEveryUnreadableFileUpToABound) {
    auto unreadable = [](int n) { return "broken save " + std::to_string(n); };
    // Goes two rounds past the bound. With M as the bound, file 1 goes to ".corrupt", files 2 to M
    // to ".corrupt.2" to ".corrupt.M", and files M+1 and M+2 each replace ".corrupt.M".
    for (int n = 1; n <= SaveSystem::MAX_CORRUPT_COPIES + 2; ++n) {
        SaveSystem::Reset();
        Bytes::WriteFile(PathOf(), unreadable(n));
        SaveSystem::Initialize("Profile.bin");
    }
    EXPECT_EQ(Bytes::ReadFile(PathOf("Profile.bin.corrupt")), unreadable(1)) << "the player's own file stays";
    // Stops before the last slot, which has been overwritten and is checked separately below.
    for (int n = 2; n < SaveSystem::MAX_CORRUPT_COPIES; ++n)
        EXPECT_EQ(Bytes::ReadFile(PathOf("Profile.bin.corrupt." + std::to_string(n))), unreadable(n));
    // Past the bound only the newest copy is replaced.
    EXPECT_EQ(Bytes::ReadFile(PathOf("Profile.bin.corrupt." + std::to_string(SaveSystem::MAX_CORRUPT_COPIES))),
              unreadable(SaveSystem::MAX_CORRUPT_COPIES + 2));
    EXPECT_FALSE(std::filesystem::exists(
        PathOf("Profile.bin.corrupt." + std::to_string(SaveSystem::MAX_CORRUPT_COPIES + 1))));
}

TEST_F(SaveSystemFile, MovesAnUnreadableFileAsideAndStartsEmpty) {
    const std::string fixture = Bytes::FromHexFixture("TwoRecords.nrbf.hex");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The truncated case begins like a valid save and breaks off ten bytes early, so the reader
    // meets the fault only after good data.
    const Case cases[] = {
        {"truncated", fixture.substr(0, fixture.size() - 10)},
        {"garbage", "\x13\x37 this is no save file"},
        {"another format", R"({"CurrentLevelNumber": 3})"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveSystem::Reset();
        // Without this the copy of the previous case would still hold the plain ".corrupt" name,
        // and this case's bytes would go to a numbered one.
        std::filesystem::remove(PathOf("Profile.bin.corrupt"));
        Bytes::WriteFile(PathOf(), c.bytes);

        engine::Debug::Capture log;
        SaveSystem::Initialize("Profile.bin");
        ASSERT_EQ(log.lines().size(), 1u);
        // Calling rfind with position 0 tests for a prefix, which leaves the reason at the end of
        // the message free to differ by case.
        EXPECT_EQ(log.lines()[0].rfind("[SaveGame] --> The save file " + PathOf().string() + " cannot be read", 0), 0u)
            << log.lines()[0];
        // The full fixture holds LastSeed 7, so -1 in the truncated case shows that records read
        // before the fault are dropped too.
        EXPECT_EQ(SaveSystem::GetInt("LastSeed"), -1);
        EXPECT_FALSE(std::filesystem::exists(PathOf()));
        EXPECT_EQ(Bytes::ReadFile(PathOf("Profile.bin.corrupt")), c.bytes);

        // The game goes on and saves afresh beside the kept file.
        SaveSystem::SetInt("LastSeed", 4);
        SaveSystem::SaveToDisk();
        Restart();
        EXPECT_EQ(SaveSystem::GetInt("LastSeed"), 4);
        EXPECT_EQ(Bytes::ReadFile(PathOf("Profile.bin.corrupt")), c.bytes);
        std::filesystem::remove(PathOf());
    }
}
