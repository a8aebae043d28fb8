/*
 * Feeds argument lists to the command line parser and checks the options, help text or error that
 * comes back. The cases call Parse, which returns an empty optional on refusal and puts the reason
 * in the string passed by reference. On success the command field tells which of the play,
 * simulate, compare or merge options the parser filled in, and the first of these is used when no
 * command word is given. The refusal table works the other way round: it expects no result and
 * looks for a piece of text in the message.
 */
#include <gtest/gtest.h>

#include "app/runner/CommandLine.h"

namespace {

using app::CommandLine;

// The by-value vector lets a test write its arguments as a braced list. The list starts at the
// first real argument, without the program's name.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string& error) {
    return app::ParseCommandLine(args, error);
}

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto line = Parse({"--headless", "--frames", "600", "--levels", "3", "--to-level", "2", "--seed", "7", "--data-dir", "d",
                       "--resources", "r", "--scene", "Game", "--report", "out.json", "--record", "rec.json",
                       "--screenshot", "s.png", "--font", "f.ttf", "--autopilot", "idle", "--audio-out", "level.wav"},
                      error);
    // The optional must hold a value before the fields below are read, and the parser's message is
    // printed if it does not.
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->command, CommandLine::Command::Play);
    const app::Options& o = line->play;
    EXPECT_EQ(o.mode, app::DisplayMode::Headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.levels, 3);
    EXPECT_EQ(o.toLevel, 2);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.scene, "Game");
    EXPECT_EQ(o.recordFile, "rec.json");
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_EQ(o.audioOutFile, "level.wav");
    EXPECT_EQ(o.autopilot, "idle");
    EXPECT_EQ(Parse({"--offscreen"}, error)->play.mode, app::DisplayMode::Offscreen);
    EXPECT_EQ(Parse({"--input", "in.json"}, error)->play.inputFile, "in.json");
    // An absent --autopilot leaves the string empty, while a bare one becomes "good", so an empty
    // string means that no autopilot was asked for.
    EXPECT_TRUE(Parse({}, error)->play.autopilot.empty());
    const app::Options phone = Parse({"--window", "390x844"}, error)->play;
    EXPECT_EQ(phone.windowWidth, 390);
    EXPECT_EQ(phone.windowHeight, 844);
    // The value of --autopilot is optional: the next argument, --seed, is an option of its own and
    // must not be taken as the policy's name.
    EXPECT_EQ(Parse({"--autopilot", "--seed", "1"}, error)->play.autopilot, "good") << "a bare --autopilot plays well";

    line = Parse({"--autopilot", "--cards", "bonus", "--set", "Templates/XP.json:components/XP/xp=2", "--set",
                  "Levels/Level1:children/EnemySpawner/components/EnemySpawner/numberOfWaves=3", "--level-limit", "200",
                  "--still-limit", "30"},
                 error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->play.cards, "bonus");
    // --set may be repeated and its values add up, unlike --frames, which is refused when given
    // twice.
    EXPECT_EQ(line->play.overrides.size(), 2u);
    EXPECT_EQ(line->play.levelLimit, 200);
    EXPECT_EQ(line->play.stillLimit, 30);
}

TEST(CommandLine, ReadsTheSimulationAndItsMerge) {
    std::string error;
    auto line = Parse({"simulate", "--seeds", "30", "--levels", "4", "--policy", "random", "--jobs", "3", "--out",
                       "sim", "--shard", "2/5"},
                      error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->command, CommandLine::Command::Simulate);
    const app::SimulationOptions& s = line->simulate;
    EXPECT_EQ(s.seeds, 30);
    EXPECT_EQ(s.levels, 4);
    EXPECT_EQ(s.policy, "random");
    EXPECT_EQ(s.jobs, 3);
    EXPECT_EQ(s.outDir, "sim");
    // "2/5" is split at the slash into shard 2 of 5, and shards count from 1.
    EXPECT_EQ(s.shard, 2);
    EXPECT_EQ(s.shardCount, 5);
    // The default depends on the machine, so the test can ask for no more than a lower bound.
    EXPECT_GE(Parse({"simulate"}, error)->simulate.jobs, 1) << "all cores by default";
    line = Parse({"simulate", "--cards", "stack", "--set", "Templates/ToughEnemy:components/Enemy/maxHp=2", "--sweep",
                  "Levels/Level4:children/EnemySpawner/components/EnemySpawner/numberOfWaves=8,9,10"},
                 error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->simulate.cards, "stack");
    EXPECT_EQ(line->simulate.overrides.size(), 1u);
    // The parser keeps the sweep as one string, with its list 8,9,10 unsplit.
    EXPECT_EQ(line->simulate.sweep, "Levels/Level4:children/EnemySpawner/components/EnemySpawner/numberOfWaves=8,9,10");
    EXPECT_EQ(line->simulate.levelLimit, 300) << "a level of five minutes is a failure by default";

    line = Parse({"compare", "sim-a", "sim-b"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->command, CommandLine::Command::Compare);
    EXPECT_EQ(line->compare.dirA, "sim-a");
    EXPECT_EQ(line->compare.dirB, "sim-b");

    // --out takes "all" as its value, and the words left over become the shard directories in the
    // order given.
    line = Parse({"merge", "--out", "all", "shard1", "shard2"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->command, CommandLine::Command::Merge);
    EXPECT_EQ(line->merge.outDir, "all");
    EXPECT_EQ(line->merge.shardDirs, (std::vector<std::string>{"shard1", "shard2"}));
}

TEST(CommandLine, EachCommandHasItsHelp) {
    std::string error;
    auto runner = Parse({"--help"}, error);
    // A request for help counts as a successful parse: the result holds a value and its help field
    // carries the text.
    ASSERT_TRUE(runner);
    EXPECT_NE(runner->help.find("--autopilot"), std::string::npos);
    EXPECT_NE(runner->help.find("simulate"), std::string::npos);
    auto simulate = Parse({"simulate", "-h"}, error);
    ASSERT_TRUE(simulate);
    EXPECT_NE(simulate->help.find("--shard"), std::string::npos);
    // Help belongs to one command, so an option of the plain run must not appear in the help of
    // simulate.
    EXPECT_EQ(simulate->help.find("--autopilot"), std::string::npos);
    EXPECT_NE(Parse({"merge", "--help"}, error)->help.find("--out"), std::string::npos);
    // Each card rule says what it does.
    for (const char* rule : {"widen: ", "stack: ", "owned: ", "random: ", "bonus: "})
        EXPECT_NE(simulate->help.find(rule), std::string::npos) << rule;
    EXPECT_NE(Parse({"compare", "--help"}, error)->help.find("DIR_A"), std::string::npos);
}

TEST(CommandLine, RefusesBadInputWithOneLine) {
    // The error is a piece of the expected message, not the whole of it, so a case can name just
    // the part that matters.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Several cases sit on a boundary. In "--report --headless" the second word is an option, so
    // --report has no value, yet "-3" after --frames does reach the number check and is refused
    // there. The seed 99999999999 is more than 32 bits can hold, whose largest value is
    // 4294967295. In "3/2" both numbers are valid, but K is greater than N.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames takes a whole number of frames, not 'ten'"},
        {{"--frames", "-3"}, "--frames takes a whole number of frames, not '-3'"},
        {{"--frames", "5", "--frames", "6"}, "--frames is given more than once"},
        {{"--levels", "0"}, "--levels takes a whole number of levels from 1, not '0'"},
        {{"--to-level", "x"}, "--to-level takes a whole number of levels from 1, not 'x'"},
        {{"--seed", "99999999999"}, "--seed takes a whole number"},
        {{"--report", "--headless"}, "--report needs a value"},
        {{"--scene", ""}, "--scene needs a value"},
        {{"--headless", "--offscreen"}, "--headless and --offscreen cannot be used together"},
        {{"--autopilot", "best"}, "--autopilot takes good, idle or random, not 'best'"},
        {{"--window", "390"}, "--window takes WxH in pixels, each from 64 to 8192, not '390'"},
        {{"--window", "10x844"}, "--window takes WxH in pixels, each from 64 to 8192, not '10x844'"},
        {{"--autopilot", "--input", "in.json"}, "--autopilot and --input cannot be used together"},
        {{"simulate", "--seeds", "0"}, "--seeds takes a whole number of seeds from 1, not '0'"},
        {{"simulate", "--jobs", "many"}, "--jobs takes a whole number of processes from 1, not 'many'"},
        {{"simulate", "--shard", "3/2"}, "--shard takes K/N with 1 <= K <= N, not '3/2'"},
        {{"simulate", "--shard", "1"}, "--shard takes K/N"},
        {{"simulate", "--headless"}, "unknown option '--headless'"},
        {{"merge", "a"}, "--out is required"},
        {{"--autopilot", "--cards", "hoard"}, "--cards takes widen, stack, owned, random, bonus, not 'hoard'"},
        {{"--cards", "widen"}, "--cards requires --autopilot"},
        {{"--set", "Templates/XP.json"}, "--set takes FILE:PATH=VALUE"},
        {{"--set", "Templates/XP.json:components//xp=1"}, "--set has an empty step"},
        {{"--set", "../secret.json:a=1"}, "--set names a data file under the resources"},
        {{"simulate", "--sweep", "Templates/XP"}, "--sweep takes FILE:PATH=VALUE"},
        {{"simulate", "--level-limit", "0"}, "--level-limit takes a number of seconds above 0"},
        {{"compare", "a"}, "DIR_B is required"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case keeps the message of one from satisfying the check of the
        // next.
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The message must fit on one line, so a line break anywhere in it fails the case.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    // The hint is built from the refused arguments: it picks out the command word, so the user is
    // sent to the help of simulate and not to the general one.
    EXPECT_EQ(app::HelpHint({"simulate", "--fly"}), "see 'runner simulate --help'");
}

}  // namespace
