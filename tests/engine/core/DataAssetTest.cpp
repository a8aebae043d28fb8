/*
 * Loads JSON files into a plain struct through LoadDataAsset and checks the values, the caching
 * and the error lines. AudioSettings::Describe ties each JSON name to a member, and the fixture
 * points Resources at the test data before each test.
 */
#include "engine/core/DataAsset.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"

using namespace engine;

namespace {

struct AudioSettings {
    bool music = true;
    float volume = 1;
    std::string voice = "default";
    TemplateRef jingle;

    // A name missing from this list is refused when a file holds it, as the 'volumen' case shows.
    // A listed name missing from the file leaves the member's initialiser in place.
    static void Describe(AssetFields<AudioSettings>& f) {
        f.Field("music", &AudioSettings::music)
            .Field("volume", &AudioSettings::volume)
            .Field("voice", &AudioSettings::voice)
            .Field("jingle", &AudioSettings::jingle);
    }
};

class DataAssetTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(TEST_FIXTURES_DIR "/core"); }
    Engine engine;
};

}  // namespace

TEST_F(DataAssetTest, ReadsTheValuesItHoldsKeepsTheDefaultsOfTheRestAndLoadsOnce) {
    const AudioSettings* audio = LoadDataAsset<AudioSettings>("Assets/Audio");
    ASSERT_NE(audio, nullptr) << Resources::lastError();
    EXPECT_FALSE(audio->music);
    EXPECT_FLOAT_EQ(audio->volume, 0.25f);
    EXPECT_EQ(audio->voice, "default");
    ASSERT_TRUE(audio->jingle);
    EXPECT_EQ(audio->jingle->path(), "Templates/Bullet");
    // The same pointer shows that the second load gave back the object already held.
    EXPECT_EQ(LoadDataAsset<AudioSettings>("Assets/Audio"), audio);
    Resources::Unload();
    EXPECT_NE(LoadDataAsset<AudioSettings>("Assets/Audio"), nullptr);
}

TEST_F(DataAssetTest, AFaultyAssetIsRefusedWithOneLineNamingTheFileAndTheValue) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"Assets/Misspelt", "Misspelt.json: /volumen: unknown value"},
        {"Assets/WrongType", "WrongType.json: /volume: expected a number"},
        {"Assets/NotAnObject", "NotAnObject.json: /: expected an object of named values"},
        {"Assets/Absent", "Absent.json: no such data file"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so it counts the lines of this load alone. The size is asserted
        // before the first line is read.
        Debug::Capture capture;
        EXPECT_EQ(LoadDataAsset<AudioSettings>(c.path), nullptr) << c.path;
        ASSERT_EQ(capture.lines().size(), 1u) << c.path;
        EXPECT_NE(capture.lines()[0].find(c.expected), std::string::npos) << capture.lines()[0];
    }
}
