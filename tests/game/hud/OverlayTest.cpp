// What the overlay shows around a level of the real game: the banner out of
// the way, the waves' progress, the drag hint, the result's figures and the
// buttons a tap would press.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/enemies/Enemies.h"
#include "game/framework/LevelNumber.h"
#include "game/hud/HudReport.h"
#include "game/hud/ResultFigures.h"
#include "game/hud/SteerHint.h"
#include "game/save/SaveSystem.h"
#include "support/HeadlessGame.h"

namespace {

// Looks at the running game from outside: parts are found by object name, and buttons through the
// same report that PauseTest uses for its taps.
class OverlayTest : public HeadlessGame {
protected:
    // Lists the buttons in the order of the report. Tests compare the whole list, so an unexpected
    // extra button fails as surely as a lacking one.
    static std::vector<std::string> ButtonNames() {
        nlohmann::json report = nlohmann::json::object();
        HudReport::AddFields(report);
        std::vector<std::string> names;
        for (const auto& b : report["buttons"]) names.push_back(b["name"]);
        return names;
    }
    template <class T>
    static T* Part(const char* name) {
        // Gives null when no object has this name. Alpha and the tests use the result directly, so
        // a renamed object has to be renamed here too.
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static float Alpha(const char* name) { return Part<engine::ui::CanvasGroup>(name)->alpha; }
    // Presses, moves over several frames and releases at At(13). toFrame is an absolute frame
    // number, hence the current count plus 12, and the 14 frames played afterwards run past the
    // release.
    void Drag(float fromX, float toX) {
        Play("{" + At(1) + ", \"pointer\": \"down\", \"x\": " + std::to_string(fromX) + ", \"y\": 300}, {" + At(2) +
             ", \"toFrame\": " + std::to_string(engine::Time::frameCount() + 12) + ", \"pointer\": \"move\", \"x\": " +
             std::to_string(toX) + ", \"y\": 300}, {" + At(13) + ", \"pointer\": \"up\"}");
        Frames(14);
    }
};

TEST_F(OverlayTest, PlayMovesTheBannerUpAndShowsTheWavesAndTheDragHint) {
    Seconds(0.5f);
    auto* banner = Part<engine::ui::Text>("LevelNumber");
    const float restSize = banner->fontSize;
    EXPECT_EQ(Alpha("WaveProgress"), 0);
    TapAt({270, 300});
    Seconds(1);
    EXPECT_FLOAT_EQ(banner->fontSize, Framework::LevelNumber::PLAY_FONT_SIZE);
    EXPECT_LT(banner->fontSize, restSize);
    EXPECT_EQ(Alpha("WaveProgress"), 1);
    EXPECT_EQ(Part<engine::ui::Text>("Count")->text, "1/10");
    auto* hint = Part<SteerHint>("SteerHint");
    EXPECT_TRUE(hint->IsShown()) << "the first level teaches steering";
    // A move of 2 must leave the hint up and one of 90 must dismiss it, so the limit for a drag
    // lies between them.
    Drag(270, 272);
    EXPECT_TRUE(hint->IsShown()) << "a finger resting still is no drag";
    Drag(270, 360);
    EXPECT_FALSE(hint->IsShown());
    EXPECT_EQ(ButtonNames(), std::vector<std::string>{"PauseButton"});
}

TEST_F(OverlayTest, AFailClearsTheEnemiesAndShowsTheLevelsFigures) {
    Seconds(0.5f);
    TapAt({270, 300});
    Seconds(8);
    ASSERT_GT(Enemies::instance->GetNumberOfEnemies(), 0);
    Key("F");
    Seconds(0.5f);
    // The enemies may still exist as children; what counts is that all their renderers are off.
    for (int i = 0; i < Enemies::instance->transform().childCount(); ++i)
        for (auto* renderer :
             Enemies::instance->transform().GetChild(i)->gameObject().GetComponentsInChildren<engine::Renderer>())
            EXPECT_FALSE(renderer->enabled()) << "nothing left walking behind the result";
    Seconds(1.2f);
    auto* figures = Part<ResultFigures>("ResultFigures");
    EXPECT_EQ(Alpha("ResultFigures"), 1);
    const int kills = Enemies::instance->Kills();
    EXPECT_NE(figures->Shown().find("Kills " + std::to_string(kills)), std::string::npos) << figures->Shown();
    EXPECT_NE(figures->Shown().find("HP 3"), std::string::npos) << figures->Shown();
    // A fail without kills sets no record, so the saved best is checked only when there were some.
    if (kills > 0) {
        EXPECT_EQ(SaveSystem::GetInt(ResultFigures::BEST_KILLS_KEY), kills);
    }
    EXPECT_TRUE(ButtonNames().empty()) << "Restart comes after the figures";
    // By now 1.7 s have passed since the fail, when the button is still hidden; another 0.3 s
    // takes it past the end of its fade.
    Seconds(0.3f);
    EXPECT_EQ(ButtonNames(), std::vector<std::string>{"LevelChangeButton"});
}

}  // namespace
