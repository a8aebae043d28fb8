// What the fights look like in the running game: the effects follow the
// level's signals, the player's hit shakes only the drawn view, and the view
// keeps the character clear of the screen's edges.
#include <gtest/gtest.h>

#include "support/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "game/effects/CameraShake.h"
#include "game/effects/EffectSettings.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/save/SaveSystem.h"

namespace {

// The tests run the whole game headlessly and count live effects or read the shake, so each clears
// or samples a baseline just before the event it measures.
class EffectsTest : public HeadlessGame {
protected:
    // Ten frames pass before the tap that begins play. A failed ASSERT here only leaves this
    // helper, so the calling test still runs on.
    void StartLevel() {
        Frames(10);
        TapAt({270, 700});
        ASSERT_EQ(StateNow(), State::Playing);
    }
    /// Plays on until an enemy has come into sight; null after `seconds`.
    Enemy* FirstEnemyInSight(float seconds) {
        // Seconds become frames at 60 a second, so 20 allows 1200 frames. More than 1 hit point is
        // asked for because the callers deal two hits of 0.5 before the kill, and the enemy must
        // outlive both.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Frames(1);
            for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag("Enemy"))
                if (auto* enemy = object->GetComponent<Enemy>(); enemy && enemy->IsVisible() && enemy->Hp() > 1)
                    return enemy;
        }
        return nullptr;
    }
    static engine::Effects& Fx() { return *engine::Effects::current(); }
};

TEST_F(EffectsTest, SettingsStartWithShakeOnAndNumbersOffAndAreKeptInTheSave) {
    EXPECT_TRUE(EffectSettings::ShakeEnabled());
    EXPECT_FALSE(EffectSettings::DamageNumbersShown());
    EffectSettings::SetShakeEnabled(false);
    EffectSettings::SetDamageNumbersShown(true);
    EXPECT_EQ(SaveSystem::GetInt("shake_enabled"), 0);
    EXPECT_EQ(SaveSystem::GetInt("damage_numbers"), 1);
    EXPECT_FALSE(EffectSettings::ShakeEnabled());
    EXPECT_TRUE(EffectSettings::DamageNumbersShown());
}

TEST_F(EffectsTest, AHitSparksAndAKillBurstsWithMoreForItsDamageNumber) {
    StartLevel();
    Enemy* enemy = FirstEnemyInSight(20);
    ASSERT_NE(enemy, nullptr);
    // Effects from the fight so far would be counted too, so the field is emptied before each
    // measured hit.
    Fx().Clear();
    enemy->TakeDamage(0.5f);
    const int hit = Fx().liveCount();
    EXPECT_GT(hit, 0) << "a spark and a glow beside the grey flash";
    Fx().Clear();
    EffectSettings::SetDamageNumbersShown(true);
    enemy->TakeDamage(0.5f);
    // An equal hit with numbers switched on adds exactly one live effect, which makes the first
    // count a usable baseline for the kill as well.
    EXPECT_EQ(Fx().liveCount(), hit + 1) << "the damage rises as a number";
    Fx().Clear();
    enemy->TakeDamage(1000);
    EXPECT_GT(Fx().liveCount(), hit + 1) << "a death bursts with debris and a ring";
}

TEST_F(EffectsTest, ThePlayersHitShakesOnlyTheDrawnViewAndNotWhenShakingIsOff) {
    StartLevel();
    engine::Camera* camera = engine::Camera::main();
    // Copied before the hit, so that a shake written into the camera's own transform would show as
    // a difference in x.
    const engine::Vector3 eye = camera->transform().position();
    Player::instance->DecreaseHP(1);
    Frames(1);
    ASSERT_NE(CameraShake::current(), nullptr);
    EXPECT_GT(CameraShake::current()->strength(), 0);
    EXPECT_GT(CameraShake::current()->offset().magnitude(), 0);
    EXPECT_NEAR(camera->transform().position().x, eye.x, 1e-4f) << "the camera's object is where the rig put it";
    // A tenth of a second past the shake's full length, after which the offset must be exactly
    // zero, not merely small.
    Seconds(CameraShake::DURATION + 0.1f);
    EXPECT_EQ(CameraShake::current()->offset().magnitude(), 0) << "short";

    // Switched off only after the first shake has run out, so the zero strength below belongs to
    // the second hit alone.
    EffectSettings::SetShakeEnabled(false);
    Player::instance->DecreaseHP(1);
    Frames(1);
    EXPECT_EQ(CameraShake::current()->strength(), 0);
}

TEST_F(EffectsTest, TheViewKeepsTheCharacterClearOfTheScreensEdge) {
    StartLevel();
    engine::Camera* camera = engine::Camera::main();
    for (float side : {-1.0f, 1.0f}) {
        engine::Vector3 at = Player::instance->transform().position();
        // Only x changes: the character goes to the outermost place it may take on this side, the
        // worst case for the view.
        Player::instance->transform().SetPosition({side * Player::MAX_X, at.y, at.z});
        Frames(1);
        // The character's far shoulder, as drawn.
        engine::Vector3 shoulder = Player::instance->transform().position() + engine::Vector3(side * 1.2f, 1.5f, 0);
        float x = camera->WorldToViewportPoint(shoulder).x;
        // The drawn shoulder must stay at least 6 % of the view's width from both edges, whichever
        // side the character stands on.
        EXPECT_GT(x, 0.06f) << side;
        EXPECT_LT(x, 0.94f) << side;
    }
}

}  // namespace
