/*
 * Runs the test range scene without a display and checks that its parts work together. After two
 * seconds it reads the crowd's colours, the enemies' visibility, a missile and the frame counter,
 * then plays a scripted drag and compares the camera's yaw before and after.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/devtools/OrbitCamera.h"
#include "game/devtools/TestMissle.h"
#include "game/enemies/Enemy.h"

namespace {

class TestRangeTest : public HeadlessGame {
protected:
    TestRangeTest() : HeadlessGame(0, "TestRange") {}

    /// How many of the crowd are painted green and how many red.
    static std::pair<int, int> GreenAndRed() {
        auto* crowd = engine::GameObject::Find("Enemies");
        int green = 0, red = 0;
        for (auto* model : crowd->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
            engine::Color c = model->material().color;
            // Colours are matched exactly and the comparison adds 0 or 1, so a model in a third
            // colour is counted in neither number.
            green += c == engine::Color(0, 1, 0, 1);
            red += c == engine::Color(1, 0, 0, 1);
        }
        return {green, red};
    }
};

}  // namespace

TEST_F(TestRangeTest, TheRangeShowsItsCrowdThroughTheViewerFiresMissilesAndCountsFrames) {
    Seconds(2);
    auto [green, red] = GreenAndRed();
    EXPECT_GT(green, 0);
    EXPECT_GT(red, green);
    // Together with the two counts above, this shows that 25 models were painted one colour or the
    // other.
    EXPECT_EQ(green + red, 25);
    for (auto* enemy : engine::GameObject::Find("Enemies")->GetComponentsInChildren<Enemy>())
        EXPECT_TRUE(enemy->IsVisible()) << "within sight of the range's player";
    EXPECT_NE(engine::FindObjectOfType<TestMissle>(), nullptr);
    std::string fps = engine::GameObject::Find("FPS")->GetComponent<engine::ui::Text>()->text;
    EXPECT_TRUE(fps == "FPS: 60" || fps == "FPS: 59") << fps;  // 60 frames a second, truncated

    // A drag to the right swings the camera around the crowd.
    auto* camera = engine::FindObjectOfType<OrbitCamera>();
    // The drag is measured from the angle the scene gives the camera, whatever that is.
    float yaw = camera->Yaw();
    // Press, move and release fall on three successive frames, which the three frames run below
    // play out. The 96 pixels to the right turn the camera by 36 degrees.
    Play("{" + At(1) + ", \"pointer\": \"down\", \"x\": 200, \"y\": 500}, {" + At(2) +
         ", \"pointer\": \"move\", \"x\": 296, \"y\": 500}, {" + At(3) + ", \"pointer\": \"up\"}");
    Frames(3);
    EXPECT_NEAR(camera->Yaw(), yaw + 36, 1e-2f);
}
