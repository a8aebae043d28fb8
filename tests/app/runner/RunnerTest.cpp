#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/core/Debug.h"
#include "engine/audio/WavFile.h"

namespace {

std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("runner-test-" + std::string(name));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST(Runner, HeadlessRunWritesItsReport) {
    auto dir = TempDir("report");
    app::Options o;
    o.mode = app::DisplayMode::Headless;
    o.frames = 120;
    o.dataDir = (dir / "data").string();
    o.resourcesDir = TEST_RESOURCES_DIR;
    o.scene = "Demo";
    o.reportFile = (dir / "report.json").string();
    ASSERT_EQ(app::Run(o), 0);
    std::ifstream in(o.reportFile);
    auto report = nlohmann::json::parse(in);
    EXPECT_EQ(report["frames"], 120);
    EXPECT_NEAR(report["gameSeconds"].get<double>(), 2.0, 1e-3);
    EXPECT_EQ(report["scene"], "Demo");
    EXPECT_TRUE(report.contains("wallSeconds"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "log.txt"));
}

TEST(Runner, TheArsenalShowsEveryGunTypeDealingDamage) {
    auto dir = TempDir("arsenal");
    app::Options o;
    o.mode = app::DisplayMode::Headless;
    o.frames = 1800;
    o.dataDir = (dir / "data").string();
    o.resourcesDir = TEST_RESOURCES_DIR;
    o.scene = "Arsenal";
    o.reportFile = (dir / "report.json").string();
    ASSERT_EQ(app::Run(o), 0);
    std::ifstream in(o.reportFile);
    auto report = nlohmann::json::parse(in);
    EXPECT_EQ(report["guns"], nlohmann::json::parse(R"({"StandardGun": 5, "Shotgun": 5, "Boomerang": 5,
        "LightningGun": 5, "BigBang": 5, "Freezer": 1})"));
    for (const char* type : {"Standard", "Shotgun", "Boomerang", "Lightning", "BigBang", "Freezer"})
        EXPECT_GT(report["damage"][type].get<double>(), 0) << type;
}

TEST(Runner, BadDataExitsWithOne) {
    engine::Debug::SetQuiet(true);
    auto dir = TempDir("bad");
    app::Options o;
    o.mode = app::DisplayMode::Headless;
    o.frames = 1;
    o.dataDir = dir.string();
    o.resourcesDir = TEST_FIXTURES_DIR "/app/BrokenScene";
    engine::Debug::Capture capture;
    EXPECT_EQ(app::Run(o), 1);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("Start.json: /objects/0/components/0/degreesPerSecond: expected a number"),
              std::string::npos)
        << capture.lines()[0];
    o.resourcesDir = (dir / "nothing-here").string();
    EXPECT_EQ(app::Run(o), 1);
}

TEST(Runner, AudioOutRecordsTheSameSoundOfTheRunEveryTime) {
    engine::Debug::SetQuiet(true);
    auto dir = TempDir("audio");
    app::Options o;
    o.mode = app::DisplayMode::Headless;
    o.frames = 90;
    o.seedGiven = true;
    o.seed = 3;
    o.resourcesDir = TEST_RESOURCES_DIR;
    o.scene = "Game";
    auto record = [&](const char* name) {
        o.dataDir = (dir / name).string();
        o.audioOutFile = (dir / name).string() + ".wav";
        EXPECT_EQ(app::Run(o), 0);
        return WavFile::Read(o.audioOutFile);
    };
    WavFile first = record("first");
    ASSERT_TRUE(first.valid) << first.fault;
    EXPECT_EQ(first.channels, 2);
    EXPECT_EQ(first.frames(), 90 * first.sampleRate / 60);  // 1.5 s of virtual time
    EXPECT_TRUE(std::any_of(first.samples.begin(), first.samples.end(), [](int16_t s) { return s != 0; }));
    EXPECT_EQ(first.samples, record("second").samples);

    engine::Debug::Capture capture;
    o.audioOutFile = (dir / "no-such-folder" / "out.wav").string();
    EXPECT_EQ(app::Run(o), 1);
}
