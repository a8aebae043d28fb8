/*
 * Parses override texts of the form file:path=value and applies them to a small level held in
 * LEVEL. Parse looks at the text alone, while ApplyTo walks the path through the data, so a step
 * that leads nowhere shows up only there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/DataOverride.h"

namespace {

using engine::DataOverride;

// Each case changes a copy, never this. The first child has no name, so the tests reach the
// spawner as child 1 or by name.
const nlohmann::json LEVEL = nlohmann::json::parse(R"({"name": "Level4", "children": [
    {"template": "Templates/Player"},
    {"name": "EnemySpawner", "components": [{"type": "EnemySpawner", "numberOfWaves": 9}]}]})");

// EnemySpawner stands twice in a path: after children it matches a name, after components a type.
TEST(DataOverride, AStepNamesAKeyAnIndexAComponentByTypeOrAChildByName) {
    struct Case {
        const char* text;
        const char* pointer;  // where the value lands
        nlohmann::json value;
    } cases[] = {
        {"Levels/Level4.json:children/EnemySpawner/components/EnemySpawner/numberOfWaves=7",
         "/children/1/components/0/numberOfWaves", 7},
        {"Levels/Level4:children/1/components/0/numberOfWaves=7.5", "/children/1/components/0/numberOfWaves", 7.5},
        {"Levels/Level4:children/EnemySpawner/components/EnemySpawner/simpleEnemy=Templates/ToughEnemy",
         "/children/1/components/0/simpleEnemy", "Templates/ToughEnemy"},  // a new key, as text
        {"Levels/Level4:name=\"Desert\"", "/name", "Desert"},
    };
    for (const Case& c : cases) {
        DataOverride o;
        std::string error;
        ASSERT_TRUE(DataOverride::Parse(c.text, o, error)) << error;
        // The first case gives the .json ending and the others do not; both must yield the same
        // file name.
        EXPECT_EQ(o.file, "Levels/Level4");
        nlohmann::json data = LEVEL;
        ASSERT_TRUE(o.ApplyTo(data, error)) << c.text << ": " << error;
        // Values are compared with their JSON type: 7 is a number, the quoted "Desert" loses its
        // quotes, and a bare path that is not JSON stays text.
        EXPECT_EQ(data[nlohmann::json::json_pointer(c.pointer)], c.value) << c.text;
    }
}

TEST(DataOverride, AStepThatLeadsNowhereIsNamedAndTheDataIsLeftAlone) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"Levels/Level4:children/Spawner/components/EnemySpawner/numberOfWaves=7", "/children: nothing named 'Spawner'"},
        {"Levels/Level4:children/5/name=x", "/children: nothing named '5'"},
        {"Levels/Level4:components/EnemySpawner/numberOfWaves=7", "/: nothing named 'components'"},
        {"Levels/Level4:name/first=x", "/name: nothing named 'first'"},
    };
    for (const Case& c : cases) {
        DataOverride o;
        std::string error;
        ASSERT_TRUE(DataOverride::Parse(c.text, o, error)) << error;
        nlohmann::json data = LEVEL;
        EXPECT_FALSE(o.ApplyTo(data, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Compares the whole document, so a failed walk may not leave a half-made key behind.
        EXPECT_EQ(data, LEVEL) << c.text;
    }
    DataOverride o;
    std::string error;
    // In turn: no path or value, an empty path, no file, an empty step, and a file name that
    // climbs out of its folder.
    for (const char* bad : {"Levels/Level4", "Levels/Level4:=1", ":a=1", "Levels/Level4:a//b=1", "../x.json:a=1"})
        EXPECT_FALSE(DataOverride::Parse(bad, o, error)) << bad;
}

}  // namespace
