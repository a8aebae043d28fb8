/*
 * Tests size-limited text files that shift into numbered older copies, first through the rotation
 * class alone, then through the debug log and the analytics file, which must lose no line. Lines
 * are written in a known order, then read back oldest copy first and compared or counted. A last
 * test, unrelated to files, checks that misuse of the engine ends the process.
 */
#include "engine/core/FileRotation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/Analytics.h"
#include "game/save/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::FileRotation;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every line of the file and its older copies, oldest first.
std::string AllLines(const fs::path& file, int kept) {
    std::string all;
    for (int n = kept; n >= 1; --n) all += Read(file.string() + "." + std::to_string(n));
    return all + Read(file);
}

TEST(FileRotation, KeepsAFewOlderFilesAndSplitsNoLine) {
    TempDirectory dir;
    const fs::path file = dir.path() / "events.txt";
    const FileRotation rotation(20, 2);
    std::string written;
    for (int i = 0; i < 12; ++i) {
        const std::string line = "line " + std::to_string(i) + "\n";  // 7 or 8 bytes
        // Must run before the write, with the size about to be added. Two 7-byte lines make 14 and
        // a third would make 21, over the limit of 20, so the file is moved aside first.
        rotation.BeforeAppend(file, line.size());
        std::ofstream(file, std::ios::app) << line;
        written += line;
    }
    // 12 lines of 7-8 bytes at 20 bytes a file: the last six, two a file, are kept.
    EXPECT_EQ(Read(file), "line 10\nline 11\n");
    EXPECT_EQ(Read(dir.path() / "events.txt.1"), "line 8\nline 9\n");
    EXPECT_EQ(Read(dir.path() / "events.txt.2"), "line 6\nline 7\n");
    EXPECT_FALSE(fs::exists(dir.path() / "events.txt.3"));
    EXPECT_EQ(AllLines(file, 2), written.substr(written.find("line 6")));
    // A line longer than the limit goes whole into a file of its own.
    const std::string longLine(50, 'x');
    // The current file holds 16 bytes, so it is moved aside even though 50 bytes exceed the limit
    // of an empty file too.
    EXPECT_TRUE(rotation.BeforeAppend(file, longLine.size()));
    std::ofstream(file, std::ios::app) << longLine;
    EXPECT_EQ(Read(file), longLine);
}

TEST(FileRotation, TheLogAndTheAnalyticsRotateAtTheirSizeLosingNoLine) {
    TempDirectory dir;
    engine::Debug::SetQuiet(true);
    engine::Debug::SetLogFile(dir.path() / "log.txt");
    const std::string filler(100, '.');
    int lines = 0;
    std::string written;
    // The count includes the newline, so it matches what reaches the file. Going 5000 bytes past
    // the limit forces a rotation.
    for (uintmax_t bytes = 0; bytes < engine::Debug::LOG_FILE_MAX_BYTES + 5000; ++lines) {
        const std::string line = std::to_string(lines) + filler;
        engine::Debug::Log(line);
        written += line + "\n";
        bytes += line.size() + 1;
    }
    engine::Debug::SetLogFile({});
    engine::Debug::SetQuiet(false);
    EXPECT_LE(fs::file_size(dir.path() / "log.txt.1"), engine::Debug::LOG_FILE_MAX_BYTES);
    EXPECT_EQ(AllLines(dir.path() / "log.txt", engine::Debug::LOG_FILES_KEPT), written);

    engine::Application::SetPersistentDataPath(dir.path());
    engine::Engine engine;
    auto& analytics = engine.AddSystem<engine::Analytics>();
    analytics.Initialize();
    const fs::path events = dir.path() / engine::Analytics::FILE_NAME;
    int tracked = 0;
    // Tracks events until the first older copy appears. The bound inside ends the test if rotation
    // never comes.
    while (!fs::exists(events.string() + ".1")) {
        analytics.ProgressionEvent(engine::Analytics::ProgressionStatus::Complete, "level" + std::to_string(++tracked));
        ASSERT_LT(tracked, 100000);
    }
    engine::Application::SetPersistentDataPath(".");
    const std::string all = AllLines(events, engine::Analytics::FILES_KEPT);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), tracked);
    // The event that triggers the rotation is written after it, so the newest one must be in the
    // current file.
    EXPECT_NE(Read(events).find("\"level" + std::to_string(tracked) + "\""), std::string::npos);
}

TEST(EngineChecks, MisuseStopsTheProgramInEveryBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both cases end the process, so they run in child processes.
    EXPECT_DEATH(engine::Engine::current(), "no engine is running");
    EXPECT_DEATH(
        {
            engine::Engine first;
            engine::Engine second;
        },
        "one engine at a time");
}

}  // namespace
