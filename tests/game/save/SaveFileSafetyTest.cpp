// The save file against what players' machines do to it: damage that still
// parses, writes cut off or refused, files that cannot be read, and links
// planted where the game writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/save/Bytes.h"
#include "game/save/SaveChecksums.h"
#include "game/save/SaveStoreTest.h"

namespace {

namespace fs = std::filesystem;

class SaveFileSafety : public SaveStoreTest {
protected:
    /// Saves level `level` as a run of the game does at a level's end.
    void SaveLevel(int level) {
        SaveSystem::SetInt("CurrentLevelNumber", level);
        SaveSystem::SaveToDisk();
    }
};

TEST_F(SaveFileSafety, KeepsThePreviousSaveAsABackupAndBothChecksumsBeside) {
    SaveSystem::Initialize("Profile.bin");
    SaveLevel(3);
    const std::string first = Bytes::ReadFile(PathOf());
    EXPECT_FALSE(fs::exists(PathOf("Profile.bin.bak"))) << "nothing came before the first save";
    SaveLevel(4);
    const std::string second = Bytes::ReadFile(PathOf());
    EXPECT_EQ(Bytes::ReadFile(PathOf("Profile.bin.bak")), first);
    const auto sums = SaveChecksums::Parse(Bytes::ReadFile(PathOf("Profile.bin.sum")), "Profile.bin", "Profile.bin.bak");
    ASSERT_TRUE(sums);
    EXPECT_EQ(sums->save, SaveChecksums::Of(second));
    EXPECT_EQ(sums->backup, SaveChecksums::Of(first));
    // The checksums live beside the stream, never in it.
    EXPECT_EQ(second.find("crc32"), std::string::npos);
    EXPECT_EQ(SaveChecksums::Of("123456789"), 0xCBF43926u);  // the check value of CRC-32
}

TEST_F(SaveFileSafety, DamageThatStillParsesFallsBackToTheBackupAndIsKept) {
    SaveSystem::Initialize("Profile.bin");
    SaveLevel(23);
    SaveLevel(24);
    // One flipped bit in the key: still a valid stream, but of another save.
    std::string bytes = Bytes::ReadFile(PathOf());
    const std::size_t key = bytes.find("CurrentLevelNumber");
    ASSERT_NE(key, std::string::npos);
    bytes[key] ^= 0x01;
    Bytes::WriteFile(PathOf(), bytes);

    engine::Debug::Capture log;
    Restart();
    EXPECT_EQ(SaveSystem::GetInt("CurrentLevelNumber"), 23) << "the backup: one level lost, not all";
    EXPECT_EQ(Bytes::ReadFile(PathOf("Profile.bin.corrupt")), bytes);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("does not match its checksum"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("going on from its backup"), std::string::npos) << log.lines()[0];

    // Without checksums (an older save, another program's) the file is read as it stands.
    SaveLevel(30);
    fs::remove(PathOf("Profile.bin.sum"));
    fs::remove(PathOf("Profile.bin.corrupt"));
    bytes = Bytes::ReadFile(PathOf());
    bytes[bytes.find("CurrentLevelNumber")] ^= 0x01;
    Bytes::WriteFile(PathOf(), bytes);
    Restart();
    EXPECT_EQ(SaveSystem::GetInt("CurrentLevelNumber"), -1) << "the damaged key reads as another";
    EXPECT_FALSE(fs::exists(PathOf("Profile.bin.corrupt")));
}

TEST_F(SaveFileSafety, AWriteCutOffBeforeTheSaveWasReplacedLoadsThePreviousSave) {
    SaveSystem::Initialize("Profile.bin");
    SaveLevel(5);
    const std::string older = Bytes::ReadFile(PathOf());
    SaveLevel(6);
    // As a kill between the checksums and the save leaves it: the checksums
    // name the new save, the file still holds the one before.
    Bytes::WriteFile(PathOf(), Bytes::ReadFile(PathOf("Profile.bin.bak")));
    engine::Debug::Capture log;
    Restart();
    EXPECT_EQ(SaveSystem::GetInt("CurrentLevelNumber"), 5);
    EXPECT_FALSE(fs::exists(PathOf("Profile.bin.corrupt")));
    EXPECT_EQ(Bytes::ReadFile(PathOf()), older);
}

TEST_F(SaveFileSafety, ASaveThatCannotBeReadIsLeftWhereItIsAndNotWrittenOver) {
    // Reading the start of a process's memory fails with an I/O error, as a bad disk does.
    fs::create_symlink("/proc/self/mem", PathOf());
    engine::Debug::Capture log;
    SaveSystem::Initialize("Profile.bin");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot be read (Input/output error); it is left as it is"), std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(SaveSystem::GetInt("CurrentLevelNumber"), -1);

    SaveLevel(2);
    EXPECT_TRUE(log.Contains("[SaveGame] --> Not saving: the save file"));
    EXPECT_TRUE(SaveSystem::lastSaveFailed());
    EXPECT_TRUE(fs::is_symlink(PathOf()));
    EXPECT_FALSE(fs::exists(PathOf("Profile.bin.corrupt")));
}

TEST_F(SaveFileSafety, AFailedWriteIsSaidAndTheNextSaveTriesAgain) {
    SaveSystem::Initialize("Profile.bin");
    SaveLevel(1);
    EXPECT_FALSE(SaveSystem::lastSaveFailed());
    const fs::path obstacle = PathOf("Profile.bin.sum");
    fs::remove(obstacle);
    fs::create_directories(obstacle / "in the way");
    engine::Debug::Capture log;
    SaveSystem::SetInt("CurrentLevelNumber", 2);
    SaveSystem::SaveInBackground();
    EXPECT_TRUE(SaveSystem::lastSaveFailed());
    EXPECT_TRUE(SaveSystem::saveFailing()) << "what the player is shown";
    EXPECT_TRUE(log.Contains("[SaveGame] --> Could not save game data to " + PathOf().string()));

    fs::remove_all(obstacle);
    SaveSystem::SaveInBackground();
    EXPECT_FALSE(SaveSystem::lastSaveFailed());
    EXPECT_FALSE(SaveSystem::saveFailing());
    Restart();
    EXPECT_EQ(SaveSystem::GetInt("CurrentLevelNumber"), 2);
}

TEST_F(SaveFileSafety, WritesNeverFollowALinkPlantedInTheirWay) {
    const fs::path elsewhere = dir_.path() / "elsewhere.txt";
    Bytes::WriteFile(elsewhere, "not the game's");
    // The temporary file's name of old, and the growing files.
    for (const char* name : {"Profile.bin.tmp", "log.txt"}) fs::create_symlink(elsewhere, PathOf(name));
    engine::Debug::SetLogFile(PathOf("log.txt"));
    SaveSystem::Initialize("Profile.bin");
    SaveLevel(7);
    engine::Debug::SetLogFile({});
    EXPECT_EQ(Bytes::ReadFile(elsewhere), "not the game's");
    Restart();
    EXPECT_EQ(SaveSystem::GetInt("CurrentLevelNumber"), 7);
}

TEST_F(SaveFileSafety, ASecondCopyThatDoesNotSaveLeavesTheFileAlone) {
    SaveSystem::Initialize("Profile.bin");
    SaveLevel(4);
    const std::string before = Bytes::ReadFile(PathOf());
    SaveSystem::Reset();
    SaveSystem::DisableWriting();
    SaveSystem::Initialize("Profile.bin");
    EXPECT_EQ(SaveSystem::GetInt("CurrentLevelNumber"), 4) << "it plays from the progress it finds";
    SaveLevel(9);
    EXPECT_EQ(Bytes::ReadFile(PathOf()), before);
    EXPECT_FALSE(SaveSystem::lastSaveFailed()) << "not saving was asked for";
}

}  // namespace
