#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Runner.h"
#include "engine/core/Debug.h"

namespace {

std::optional<app::Options> Parse(std::vector<std::string> args, std::string& error) {
    return app::ParseCommandLine(args, error);
}

std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("runner-test-" + std::string(name));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto o = Parse({"--headless", "--frames", "600", "--seed", "7", "--data-dir", "d", "--resources", "r", "--scene",
                    "Game", "--report", "out.json", "--input", "in.json", "--screenshot", "s.png", "--font", "f.ttf"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->mode, app::DisplayMode::Headless);
    EXPECT_EQ(o->frames, 600);
    EXPECT_TRUE(o->seedGiven);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->scene, "Game");
    EXPECT_EQ(o->screenshotFile, "s.png");
    EXPECT_EQ(Parse({"--offscreen"}, error)->mode, app::DisplayMode::Offscreen);
}

TEST(CommandLine, RefusesBadInputWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames takes a whole number of frames, not 'ten'"},
        {{"--frames", "-3"}, "--frames takes a whole number of frames, not '-3'"},
        {{"--seed", "99999999999"}, "--seed takes a whole number"},
        {{"--report", "--headless"}, "--report needs a value"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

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
