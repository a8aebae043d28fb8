#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "support/HeadlessGame.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameManager.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Child.h"
#include "game/player/CircleShadow.h"
#include "game/player/Player.h"
#include "game/player/PlayerReport.h"
#include "game/save/SaveSystem.h"

namespace {

using engine::Vector3;

/// The game scene with a fixed seed, played with a scripted finger.
class WholeGameTest : public HeadlessGame {
protected:
    WholeGameTest() : HeadlessGame(7) {}

    /// Whether a ray from high above `at` finds ground beneath it.
    static bool GroundUnder(Vector3 at) {
        for (const auto& hit : engine::Physics::RaycastAll({at.x, 10, at.z}, Vector3::down(), 30))
            if (hit.gameObject && hit.gameObject->CompareTag("Ground")) return true;
        return false;
    }

    static engine::GameObject* CameraRig() { return engine::GameObject::Find("CameraRig"); }
};

/// Steering alone: the walkers drop one small orb each, so no level-up (whose
/// cards would stop it) comes in the game time the walk is measured over.
class SteeringTest : public WholeGameTest {
protected:
    void SetUp() override {
        std::vector<engine::DataOverride> littleXp(2);
        std::string error;
        ASSERT_TRUE(engine::DataOverride::Parse("Templates/MeadowEnemy.json:components/Enemy/xp=4", littleXp[0], error));
        ASSERT_TRUE(engine::DataOverride::Parse("Templates/BigEnemy.json:components/Enemy/xp=40", littleXp[1], error));
        engine::Resources::SetOverrides(littleXp);
        WholeGameTest::SetUp();
    }
    void TearDown() override {
        WholeGameTest::TearDown();
        engine::Resources::SetOverrides({});
    }
};

TEST_F(SteeringTest, TwentySecondsOfSteeringStayInTheCorridorOnGroundAtWalkingSpeed) {
    // A tap, then the finger sweeps right and left across the screen, hard
    // enough to reach both walls of the corridor.
    std::string script = R"({"frame": 10, "pointer": "down", "x": 270, "y": 500})";
    int frame = 11;
    float x = 270;
    for (int sweep = 0; frame < 10 + 20 * 60; ++sweep) {
        x = sweep % 2 ? 20.0f : 520.0f;
        int length = sweep % 3 == 0 ? 45 : 80;
        script += R"(, {"frame": )" + std::to_string(frame) + R"(, "toFrame": )" + std::to_string(frame + length) +
                  R"(, "pointer": "move", "x": )" + std::to_string(x) + R"(, "y": 500})";
        frame += length + 1;
    }
    Play(script);

    for (int i = 0; i < 10 && StateNow() != State::Playing; ++i) engine_->RunFrame(FRAME);
    ASSERT_EQ(StateNow(), State::Playing);
    ASSERT_NE(Player::instance, nullptr);
    ASSERT_EQ(CameraRig()->GetComponent<Child>()->Parent(), &Player::instance->gameObject());
    const double start = engine::Time::time();
    const float startZ = Player::instance->transform().position().z;

    float maxAbsX = 0;
    bool reachedLeft = false, reachedRight = false;
    for (int frames = 0; engine::Time::time() - start < 20; ++frames) {
        ASSERT_LT(frames, 30 * 60) << "game time stood still";
        engine_->RunFrame(FRAME);
        Vector3 p = Player::instance->transform().position();
        maxAbsX = std::max(maxAbsX, std::fabs(p.x));
        reachedLeft |= p.x < -9.5f;
        reachedRight |= p.x > 9.5f;
        ASSERT_TRUE(GroundUnder(p)) << "no ground under the player at z = " << p.z;
        ASSERT_TRUE(GroundUnder(p + Vector3(0, 0, 65))) << "no ground where the waves appear, z = " << p.z + 65;
        ASSERT_TRUE(Player::instance->gameObject().GetComponent<CircleShadow>()->HasRaycastHit());
    }
    EXPECT_EQ(StateNow(), State::Playing);
    EXPECT_TRUE(reachedLeft && reachedRight) << "the drags should reach both walls";
    // At most one physics step at the top sideways speed past the wall.
    EXPECT_LE(maxAbsX, Player::MAX_X + Player::MAX_INPUT_VECTOR * engine::Time::kFixedDeltaTime);

    // Top speed from the second step on; the first three steps lose 2.5 + 1.5 + 0.5 units/s.
    double seconds = engine::Time::time() - start;
    float walked = Player::instance->transform().position().z - startZ;
    EXPECT_NEAR(walked, Player::DEFAULT_SPEED * seconds - 4.5f * 0.02f, Player::DEFAULT_SPEED * 0.02f);
}

TEST_F(WholeGameTest, TheCorridorHoldsAtLowFrameRates) {
    // At 4 to 11 frames a second a dozen physics steps run between two
    // frames; a finger swept hard to either side must still stop the player
    // within one step of the wall.
    for (float fps : {4.0f, 11.0f}) {
        SCOPED_TRACE(fps);
        TearDown();  // a fresh game for each rate
        ASSERT_NO_FATAL_FAILURE(SetUp());
        Frames(10);
        TapAt({270, 500});
        ASSERT_EQ(StateNow(), State::Playing);
        float maxAbsX = 0;
        for (int sweep = 0; sweep < 4; ++sweep) {
            const float from = sweep % 2 ? 520.0f : 20.0f, to = sweep % 2 ? 20.0f : 520.0f;
            Play("{" + At(1) + ", \"pointer\": \"down\", \"x\": " + std::to_string(from) + ", \"y\": 500}, {" +
                 At(2) + ", \"toFrame\": " + std::to_string(engine::Time::frameCount() + 12) +
                 ", \"pointer\": \"move\", \"x\": " + std::to_string(to) + ", \"y\": 500}, {" + At(13) +
                 ", \"pointer\": \"up\"}");
            for (int i = 0; i < 14; ++i) {
                engine_->RunFrame(1 / fps);
                maxAbsX = std::max(maxAbsX, std::fabs(Player::instance->transform().position().x));
            }
        }
        EXPECT_GT(maxAbsX, 9.5f) << "the sweeps should reach the wall";
        EXPECT_LE(maxAbsX, Player::MAX_X + Player::MAX_INPUT_VECTOR * engine::Time::kFixedDeltaTime);
    }
}

TEST_F(WholeGameTest, TheCameraFollowsTheNewPlayerAfterTheLevelIsReplaced) {
    Frames(10);
    TapAt({270, 700});
    Frames(60);
    ASSERT_EQ(StateNow(), State::Playing);
    Framework::GameEvents::instance->Win();
    Frames(120);  // the banner, then the result button fades in
    auto* button = engine::GameObject::Find("LevelChangeButton")->GetComponent<engine::ui::RectTransform>();
    TapAt(button->screenRect().center());
    Frames(70);  // the screen closes, the level is replaced, the screen opens
    ASSERT_EQ(StateNow(), State::Ready);
    ASSERT_TRUE(engine::GameObject::Find("Level2"));
    const Player* second = Player::instance;
    EXPECT_EQ(second->transform().position().z, 0);

    TapAt({270, 700});
    Frames(120);
    EXPECT_GT(second->transform().position().z, 5);
    EXPECT_NEAR(CameraRig()->transform().position().z, second->transform().position().z, 1e-4f);
    EXPECT_EQ(CameraRig()->GetComponent<Child>()->Parent(), &second->gameObject());
}

TEST_F(WholeGameTest, TheReportTellsWhereThePlayerIsAndHowItFares) {
    Play(R"({"frame": 10, "pointer": "down", "x": 270, "y": 500}, {"frame": 12, "pointer": "up"})");
    for (int i = 0; i < 120; ++i) engine_->RunFrame(FRAME);
    nlohmann::json report;
    PlayerReport::AddFields(report);
    ASSERT_TRUE(report.contains("player"));
    const auto& p = report["player"];
    EXPECT_NEAR(p["x"].get<float>(), 0, 1e-4f);
    EXPECT_GT(p["z"].get<float>(), 5);
    EXPECT_EQ(p["hp"], Player::instance->Hp());
    EXPECT_EQ(p["level"], 1);
    EXPECT_EQ(p["points"], 0);
    EXPECT_EQ(p["alive"], true);
}

}  // namespace
