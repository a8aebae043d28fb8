#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "support/HeadlessGame.h"
#include "support/SignalProbe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/GameEvents.h"
#include "game/player/Player.h"
#include "game/progression/PowerUpChoice.h"
#include "game/progression/PowerUps.h"
#include "game/weapons/StandardGun.h"
#include "game/weapons/WeaponsReport.h"

namespace {

using Type = PowerUps::PowerUpType;
using engine::Vector2;

/// The game's level 1, started with a tap, with the power-up panel of the
/// game scene's overlay.
class PowerUpsTest : public HeadlessGame {
protected:
    PowerUpsTest() : HeadlessGame(11) {}

    void SetUp() override {
        HeadlessGame::SetUp();
        Frames(2);
        TapAt({270, 300});
        ASSERT_EQ(StateNow(), State::Playing);
    }

    static Framework::GameEvents& Events() { return *Framework::GameEvents::instance; }
    static float PanelAlpha() {
        return engine::GameObject::Find("PowerUpPanel")->GetComponent<engine::ui::CanvasGroup>()->alpha;
    }
    static std::vector<PowerUpChoice*> Cards() {
        std::vector<PowerUpChoice*> cards;
        engine::Transform& holder = PowerUps::instance->transform();
        for (int i = 0; i < holder.childCount(); ++i)
            cards.push_back(holder.GetChild(i)->gameObject().GetComponent<PowerUpChoice>());
        return cards;
    }
    static std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (PowerUpChoice* card : Cards()) titles.push_back(card->Title());
        return titles;
    }
    /// The screen point of the middle of card `i` (0-2) on the 540 x 960 screen.
    static Vector2 CardPoint(int i) { return {270.0f + (i - 1) * 175.0f, 470}; }
    /// A level-up earned the player's way: enough XP for the next level.
    void EarnLevelUp() {
        Player& player = *Player::instance;
        Events().CollectXP(Player::LevelUpPoints(player.Level()) - player.Points());
    }
    /// Raises a gun to the top level through its upgrades.
    void MaxOut(const char* item) {
        for (int i = 0; i < 5; ++i) Events().Upgrade(item);
    }
};

TEST_F(PowerUpsTest, ALevelUpStopsTimeThreeRealSecondsLaterWithThreeDifferentCards) {
    EarnLevelUp();
    Seconds(2.9f);
    EXPECT_EQ(PanelAlpha(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Seconds(0.2f);
    EXPECT_EQ(PanelAlpha(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(StateNow(), State::Playing);
    std::vector<std::string> offer = PowerUps::instance->OpenOffer();
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(std::set<std::string>(offer.begin(), offer.end()).size(), 3u);
    for (PowerUpChoice* card : Cards()) EXPECT_EQ(card->LevelLabel().rfind("LVL ", 0), 0u);

    // Game time stands still while the cards are up.
    float z = Player::instance->transform().position().z;
    Seconds(1);
    EXPECT_EQ(Player::instance->transform().position().z, z);
}

TEST_F(PowerUpsTest, ATapOnACardAppliesItAndTimeRunsAgain) {
    EarnLevelUp();
    Seconds(3.1f);
    std::string chosen = PowerUps::instance->OpenOffer()[1];
    Type type = Type::DamageUpgrade;
    for (int t = 0; t <= static_cast<int>(Type::DamageUpgrade); ++t)
        if (chosen == PowerUpChoice::ItemName(static_cast<Type>(t))) type = static_cast<Type>(t);
    const Shooter* gun = PowerUps::GunFor(type);
    int gunLevel = gun ? gun->Level() : 0;
    float fireRate = Player::instance->fireRateMultiplier, damage = Player::instance->damageMultiplier;
    TapAt(CardPoint(1));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(PanelAlpha(), 0);
    EXPECT_TRUE(PowerUps::instance->OpenOffer().empty());
    EXPECT_FLOAT_EQ(Player::instance->fireRateMultiplier, fireRate + (chosen == "FireRate" ? 0.1f : 0));
    EXPECT_FLOAT_EQ(Player::instance->damageMultiplier, damage + (chosen == "Damage" ? 0.1f : 0));
    if (gun) {
        EXPECT_EQ(gun->Level(), gunLevel + 1) << chosen;
    }
    for (PowerUpChoice* card : Cards())
        EXPECT_FALSE(card->gameObject().GetComponent<engine::ui::Button>()->interactable);
}

TEST_F(PowerUpsTest, ThePlayerStartsWithTheStandardGunAloneAndACardBringsInANewGun) {
    auto report = [] {
        nlohmann::json r;
        WeaponsReport::AddFields(r);
        return r;
    };
    EXPECT_EQ(report()["guns"], nlohmann::json::parse(R"({"StandardGun": 1, "Shotgun": 0, "Boomerang": 0,
        "LightningGun": 0, "BigBang": 0, "Freezer": 0})"));
    EXPECT_FLOAT_EQ(Player::instance->GetPowerLevel(), 1);

    EarnLevelUp();
    Seconds(3.1f);
    const std::vector<std::string> offer = PowerUps::instance->OpenOffer();
    auto isNewGun = [&](const std::string& item) { return item != "StandardGun" && report()["guns"].contains(item); };
    auto card = std::find_if(offer.begin(), offer.end(), isNewGun);
    ASSERT_NE(card, offer.end()) << "this seed offers a gun not yet carried";
    const std::string gun = *card;
    TapAt(CardPoint(static_cast<int>(card - offer.begin())));
    EXPECT_EQ(report()["guns"][gun], 1);
    EXPECT_GT(Player::instance->GetPowerLevel(), 1);
}

TEST_F(PowerUpsTest, LevelUpsThatComeWhileWaitingOrChoosingAreOfferedInTurn) {
    EarnLevelUp();
    Seconds(1);
    EarnLevelUp();  // within the wait
    Seconds(2.1f);
    ASSERT_EQ(PanelAlpha(), 1);
    EarnLevelUp();  // while the cards are up (an orb already in reach)
    EXPECT_EQ(PowerUps::instance->PendingUpgrades(), 3);

    for (int left = 2; left >= 1; --left) {
        TapAt(CardPoint(0));
        // The choice is closed; the panel stays, time stays stopped, and the
        // next set comes 0.1 s of real time later.
        EXPECT_TRUE(PowerUps::instance->OpenOffer().empty());
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_EQ(PanelAlpha(), 1);
        Seconds(0.1f);
        EXPECT_EQ(PowerUps::instance->OpenOffer().size(), 3u) << left;
        EXPECT_EQ(PowerUps::instance->PendingUpgrades(), left);
    }
    TapAt(CardPoint(2));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(PanelAlpha(), 0);
    EXPECT_FALSE(PowerUps::instance->IsInMiddleOfUpgrade());
}

TEST_F(PowerUpsTest, EachSetOfCardsAndEachPickIsSignalled) {
    auto* signals = engine::GameObject::Create("Signals")->AddComponent<SignalProbe>();
    EarnLevelUp();
    EarnLevelUp();
    Seconds(3.1f);
    std::string first = PowerUps::instance->OpenOffer()[0];
    TapAt(CardPoint(0));
    Seconds(0.2f);
    std::string second = PowerUps::instance->OpenOffer()[2];
    TapAt(CardPoint(2));
    TapAt(CardPoint(2));  // the cards are gone
    std::vector<std::string> cards;  // without the gun's hits on the way
    for (const std::string& line : signals->heard)
        if (line.find("killed") == std::string::npos && line != "enemy hit") cards.push_back(line);
    EXPECT_EQ(cards, (std::vector<std::string>{"level 2", "level 3", "cards", "picked " + first, "cards", "picked " + second}));
}

TEST_F(PowerUpsTest, CardsWaitForAHitsFlashAndForAPauseToEnd) {
    EarnLevelUp();
    Seconds(2.95f);
    Player::instance->DecreaseHP(1);  // the screen's edges flash red just before the cards are due
    Seconds(0.1f);
    EXPECT_EQ(PanelAlpha(), 0) << "no cards over the flash";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Seconds(0.35f);
    EXPECT_EQ(PanelAlpha(), 1) << "the flash is over";

    TapAt(CardPoint(0));
    EarnLevelUp();
    Seconds(1);
    Events().Pause();
    Seconds(3);
    EXPECT_EQ(PanelAlpha(), 0) << "no cards over the paused game";
    Events().Resume();
    Frames(1);
    EXPECT_EQ(PanelAlpha(), 1);
}

TEST_F(PowerUpsTest, ShownCardsPopUpAndSayWhatTheyDo) {
    EarnLevelUp();
    Seconds(3.05f);
    for (PowerUpChoice* card : Cards()) {
        EXPECT_LT(card->transform().localScale().x, 1) << "still growing";
        EXPECT_FALSE(card->DescriptionLabel().empty()) << card->Title();
    }
    Seconds(PowerUpChoice::POP_DURATION);
    for (PowerUpChoice* card : Cards()) EXPECT_FLOAT_EQ(card->transform().localScale().x, 1);
    EXPECT_STREQ(PowerUpChoice::Description(Type::DamageUpgrade), "+10% damage for every gun");
    EXPECT_STREQ(PowerUpChoice::Description(Type::FireRateUpgrade), "+10% fire rate for every gun");
}

TEST_F(PowerUpsTest, ASecondTapBeforeTheNextSetRaisesNothing) {
    EarnLevelUp();
    EarnLevelUp();
    Seconds(3.1f);
    TapAt(CardPoint(0));
    EXPECT_EQ(PowerUps::instance->PendingUpgrades(), 1);
    TapAt(CardPoint(2));  // within the 0.1 s: the cards have no listeners left
    EXPECT_EQ(PowerUps::instance->PendingUpgrades(), 1);
}

TEST_F(PowerUpsTest, PressingACardAndDraggingOffItRaisesNothing) {
    EarnLevelUp();
    Seconds(3.1f + PowerUpChoice::POP_DURATION);  // the cards have popped up to their size
    PowerUpChoice* card = Cards()[0];
    engine::Vector3 rest = card->transform().localScale();
    Vector2 p = CardPoint(0);
    Play("{" + At(1) + ", \"pointer\": \"down\", \"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) + "}");
    Frames(1);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, rest.x * 0.9f);
    Play("{" + At(1) + ", \"pointer\": \"move\", \"x\": 270, \"y\": 900}, {" + At(2) + ", \"pointer\": \"up\"}");
    Frames(2);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, rest.x);
    EXPECT_EQ(PowerUps::instance->OpenOffer().size(), 3u);
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(PowerUpsTest, AFingerSteeringWhenTheCardsComeUpPicksNoneWhenLifted) {
    Vector2 p = CardPoint(1);
    Play("{" + At(1) + ", \"pointer\": \"down\", \"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) + "}");
    Frames(1);
    EarnLevelUp();
    Seconds(3.1f + PowerUpChoice::POP_DURATION);
    ASSERT_EQ(PowerUps::instance->OpenOffer().size(), 3u);
    EXPECT_FLOAT_EQ(Cards()[1]->transform().localScale().x, 1);
    Play("{" + At(1) + ", \"pointer\": \"up\"}");
    Frames(1);
    EXPECT_EQ(PowerUps::instance->OpenOffer().size(), 3u);
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(PowerUpsTest, OnlyGunsBelowTheTopLevelAreOffered) {
    // Four guns at the top and the shotgun one short of it: exactly three
    // candidates, all of them shown, the shotgun's card reading MAX.
    for (const char* gun : {"StandardGun", "LightningGun", "Boomerang", "BigBang"}) MaxOut(gun);
    for (int i = 0; i < 4; ++i) Events().Upgrade("Shotgun");
    EarnLevelUp();
    Seconds(3.1f);
    std::vector<std::string> titles = Titles();
    EXPECT_EQ(std::multiset<std::string>(titles.begin(), titles.end()),
              (std::multiset<std::string>{"Damage", "Fire Rate", "Shotgun"}));
    int shotgun = 0;
    while (Titles()[shotgun] != "Shotgun") ++shotgun;
    EXPECT_EQ(Cards()[shotgun]->LevelLabel(), "LVL MAX");
    TapAt(CardPoint(shotgun));

    // Every gun at the top: the fixed three.
    EarnLevelUp();
    Seconds(3.1f);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Damage", "Fire Rate", "Damage"}));
}

TEST_F(PowerUpsTest, WinningDuringTheWaitShowsNoCards) {
    EarnLevelUp();
    Seconds(1);
    Events().Win();
    Seconds(3);
    EXPECT_EQ(PanelAlpha(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

/// The last enemy falls in the frame the cards come up (or while the next
/// set is due): the spawner's win comes next frame, the taps on the cards are
/// refused from then on, and the result must still be reached.
class LevelEndWithCardsUpTest : public PowerUpsTest, public ::testing::WithParamInterface<std::tuple<int, int, bool>> {};

TEST_P(LevelEndWithCardsUpTest, TheCardsCloseAndTheResultIsReached) {
    const auto [levelUps, picksBefore, win] = GetParam();
    for (int i = 0; i < levelUps; ++i) EarnLevelUp();
    while (PowerUps::instance->OpenOffer().empty()) Frames(1);
    for (int i = 0; i < picksBefore; ++i) TapAt(CardPoint(0));
    ASSERT_EQ(engine::Time::timeScale(), 0);
    if (win)
        Events().Win();
    else
        Events().Fail();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(PanelAlpha(), 0);
    TapAt(CardPoint(1));  // too late: the cards are gone
    Seconds(2.5f);        // the result presentation, then the button
    EXPECT_EQ(engine::Time::timeScale(), 1);
    auto* button = engine::GameObject::Find("LevelChangeButton")->GetComponent<engine::ui::RectTransform>();
    TapAt(button->screenRect().center());
    Seconds(1.1f);  // the screen closes, the level is replaced, the screen opens
    EXPECT_EQ(StateNow(), State::Ready);
    EXPECT_TRUE(engine::GameObject::Find(win ? "Level2" : "Level1"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// (level-ups, cards taken before the end, won): won as the cards come up,
// won between two sets, failed as the cards come up.
INSTANTIATE_TEST_SUITE_P(Cases, LevelEndWithCardsUpTest,
                         ::testing::Values(std::tuple{1, 0, true}, std::tuple{2, 1, true}, std::tuple{1, 0, false}));

/// The card labels, for gun levels and bonus steps.
TEST_F(PowerUpsTest, CardLabelsNameTheLevelTheUpgradeLeadsTo) {
    EXPECT_EQ(PowerUpChoice::LevelText(Type::FireRateUpgrade), "1");
    Events().Upgrade("FireRate");
    Events().Upgrade("FireRate");
    EXPECT_EQ(PowerUpChoice::LevelText(Type::FireRateUpgrade), "3");  // 1.2000000476837158 x 10 - 9
    EXPECT_EQ(PowerUpChoice::LevelText(Type::DamageUpgrade), "1");

    struct Case {
        int upgrades;  // from the standard gun's starting level 1
        const char* label;
    };
    const int start = StandardGun::instance->Level();
    ASSERT_EQ(start, 1);
    for (Case c : {Case{0, "2"}, Case{2, "4"}, Case{3, "MAX"}}) {
        while (StandardGun::instance->Level() < start + c.upgrades) Events().Upgrade("StandardGun");
        EXPECT_EQ(PowerUpChoice::LevelText(Type::StandardGunUpgrade), c.label) << c.upgrades;
    }
}

}  // namespace
