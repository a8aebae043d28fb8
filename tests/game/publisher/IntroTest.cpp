/*
 * Plays a publisher intro frame by frame and checks the timing and positions of its cards, logos
 * and eye blink. Build wires the objects to the controller while the intro is inactive; each test
 * may then adjust the controller, switches the intro on and steps a fixed number of frames. The
 * cards fly up first, then the logo fades in, and the eye blink is switched on once the fade is
 * over. The blink's own curve is tested apart, without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/publisher/EyeBlink.h"
#include "game/publisher/IntroAnimationController.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;
using Karvel::TessinSDK::Internal::Intro::EyeBlink;
using Karvel::TessinSDK::Internal::Intro::IntroAnimationController;

// A fixed step lets frame counts stand for times: 15 frames are 0.25 s.
constexpr float FRAME = 1.0f / 60;

/// An intro built as the publisher scene holds it: cards, the two logos and
/// the eye blink, under settings of the fixture's choosing.
class IntroTest : public ::testing::Test {
protected:
    void Build(int cardCount, const char* settings = "AllOff") {
        engine::Resources::SetRoot(std::string(TEST_FIXTURES_DIR "/publisher/") + settings);
        // Cleared here so that a later reading of TARGET_FRAME_RATE shows the intro set it.
        engine::Application::SetTargetFrameRate(-1);
        intro = GameObject::Create("Intro");
        // Keeps the controller from starting before its cards, logos and eye blink are assigned.
        intro->SetActive(false);
        controller = intro->AddComponent<IntroAnimationController>();
        for (int i = 0; i < cardCount; ++i) {
            auto* card = Element("Card" + std::to_string(i + 1));
            // Neither the cards' starting height of -2000 nor a resting place, so a card found at
            // either was put there by the controller.
            card->anchoredPosition = {0, 300};
            controller->cards.emplace_back(card);
        }
        // Both logos are left switched on, so a test that finds one off knows the intro hid it.
        logo = Element("Logo")->gameObject().AddComponent<Image>();
        studioLogo = Element("StudioLogo")->gameObject().AddComponent<Image>();
        controller->logo = Ref<Image>(logo);
        controller->studioLogo = Ref<Image>(studioLogo);
        eyeBlink = GameObject::Create("EyeBlink", &intro->transform());
        eyeBlink->SetActive(false);
        controller->eyeBlink = Ref<GameObject>(eyeBlink);
    }
    RectTransform* Element(const std::string& name) {
        return GameObject::Create(name, &intro->transform())->AddComponent<RectTransform>();
    }
    static Vector2 At(Image* image) { return image->gameObject().GetComponent<RectTransform>()->anchoredPosition; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(FRAME);
    }
    /// Plays the intro from its switching on, noting the frame each card begins to fly.
    std::vector<int> CardStartFrames(int frames) {
        // Frames are counted from 1, and -1 marks a card that never moved. A card counts as
        // started once it is above -2000, so this relies on the intro having moved all cards down
        // from 300 by the end of the first frame.
        intro->SetActive(true);
        std::vector<int> started(controller->cards.size(), -1);
        for (int f = 1; f <= frames; ++f) {
            Frames(1);
            for (size_t i = 0; i < started.size(); ++i)
                if (started[i] < 0 && controller->cards[i]->anchoredPosition.y > -2000) started[i] = f;
        }
        return started;
    }

    engine::Engine engine;
    GameObject* intro = nullptr;
    GameObject* eyeBlink = nullptr;
    IntroAnimationController* controller = nullptr;
    Image* logo = nullptr;
    Image* studioLogo = nullptr;
};

}  // namespace

TEST_F(IntroTest, CardsFlyUpOneAfterAnotherEachFortyUnitsBelowTheLastWithShorterPauses) {
    Build(9);
    auto started = CardStartFrames(120);
    EXPECT_EQ(engine::Application::targetFrameRate(), IntroAnimationController::TARGET_FRAME_RATE);
    ASSERT_EQ(started[0], 1);
    // Pauses of 0.21, 0.17, 0.13, 0.09, 0.05 and 0.01 s; from the seventh card
    // on the pause is 0 or less and lasts one frame.
    const float pauses[] = {0.21f, 0.17f, 0.13f, 0.09f, 0.05f, 0.01f, 0, 0};
    // Each pause is 0.04 s shorter than the one before. A wait ends on the first frame at or past
    // its length, so a gap may exceed the pause by up to one frame: 0.21 s is 12.6 frames and
    // takes 13, or 0.217 s.
    for (size_t i = 1; i < started.size(); ++i) {
        float gap = static_cast<float>(started[i] - started[i - 1]) * FRAME;
        EXPECT_GE(gap, pauses[i - 1] - 1e-4f) << "card " << i + 1;
        EXPECT_LT(gap, pauses[i - 1] + FRAME + 1e-4f) << "card " << i + 1;
    }
    EXPECT_EQ(started[7] - started[6], 1);
    EXPECT_EQ(started[8] - started[7], 1);
    // The last card starts at about frame 45, which leaves over a second of the 120 frames for it
    // to land. The third card, for example, rests at -80.
    for (size_t i = 0; i < controller->cards.size(); ++i)
        EXPECT_EQ(controller->cards[i]->anchoredPosition, (Vector2{0, -40.0f * static_cast<float>(i)})) << i;
}

TEST_F(IntroTest, ACardMovesOnADoubleSmoothstep) {
    Build(1);
    controller->cardMoveDuration = 0.5f;
    intro->SetActive(true);
    Frames(15);  // a quarter second: t = 0.5, where the double smoothstep is halfway too
    EXPECT_NEAR(controller->cards[0]->anchoredPosition.y, -1000, 1);
    // S(0.648) is 0.7155, which puts the card at about -569. A single smoothstep would give -704
    // and a straight line -800, both far outside the tolerance of 2.
    Frames(3);  // t = 0.6: S(S(0.6)) = S(0.648), well past the straight line's 0.6
    EXPECT_NEAR(controller->cards[0]->anchoredPosition.y, -2000 * (1 - 0.7155f), 2);
}

TEST_F(IntroTest, ACardMoveOfNoDurationMovesNothing) {
    Build(2);
    controller->cardMoveDuration = 0;
    intro->SetActive(true);
    Frames(60);
    // The cards stay at their starting height instead of jumping to their resting places, and the
    // sequence still goes on.
    for (auto& card : controller->cards) EXPECT_EQ(card->anchoredPosition, (Vector2{0, -2000}));
    EXPECT_TRUE(logo->gameObject().activeSelf()) << "the logo still comes";
}

TEST_F(IntroTest, WithoutCardsTheLogoComesAfterAQuarterSecondSlidesUpFadesInAndOpensTheEye) {
    Build(0);
    intro->SetActive(true);
    Frames(1);
    EXPECT_FALSE(logo->gameObject().activeSelf());
    EXPECT_EQ(At(logo), (Vector2{0, -20}));
    Frames(14);  // 0.25 s after the start
    EXPECT_FALSE(logo->gameObject().activeSelf());
    // The fade begins in the frame that switches the logo on, so alpha is already above 0 but only
    // about one sixtieth of the way.
    Frames(1);
    ASSERT_TRUE(logo->gameObject().activeSelf());
    EXPECT_GT(logo->color.a, 0);
    EXPECT_LT(logo->color.a, 0.05f);
    EXPECT_LT(At(logo).y, 0);
    EXPECT_FALSE(eyeBlink->activeSelf());
    Frames(62);  // a second of fading, and the frame that ends it
    EXPECT_FLOAT_EQ(logo->color.a, 1);
    EXPECT_EQ(At(logo), (Vector2{0, 0}));
    EXPECT_TRUE(eyeBlink->activeSelf());
    EXPECT_FALSE(studioLogo->gameObject().activeSelf()) << "the settings leave the studio logo off";
}

TEST_F(IntroTest, TheStudioLogoWhenConfiguredTakesThePictureAndItsOwnSize) {
    Build(2, "AllOn");
    intro->SetActive(true);
    Frames(120);
    ASSERT_TRUE(studioLogo->gameObject().activeSelf());
    // Build gives the image neither a picture nor a size, so both values must come from the intro.
    EXPECT_EQ(studioLogo->sprite.shape, engine::ui::SpriteShape::RoundedRect);
    EXPECT_EQ(studioLogo->gameObject().GetComponent<RectTransform>()->sizeDelta, (Vector2{320, 96}));
    EXPECT_FLOAT_EQ(studioLogo->color.a, 1);
}

TEST_F(IntroTest, SwitchingTheIntroOffCutsItShort) {
    Build(3);
    intro->SetActive(true);
    Frames(5);
    intro->SetActive(false);
    // After five frames the first card is in mid-flight, so any further movement would change this
    // position.
    Vector2 cut = controller->cards[0]->anchoredPosition;
    Frames(120);
    EXPECT_EQ(controller->cards[0]->anchoredPosition, cut);
    // activeSelf is the logo's own flag, not affected by its inactive parent, so false here means
    // the sequence never reached the logo.
    EXPECT_FALSE(logo->gameObject().activeSelf());
}

TEST(EyeBlinkTest, OpensThenBlinksNowAndThen) {
    EyeBlink eye;
    eye.openDuration = 0.2f;
    eye.blinkInterval = 1;
    eye.blinkDuration = 0.2f;
    struct Case {
        float at, openness;
    };
    // The eye opens over 0.2 s, stays open for 1 s, then closes and reopens within 0.2 s. The
    // first blink thus runs from 1.2 to 1.4 and is shut at 1.3; the next starts 1 s after that one
    // ends, at 2.4, and is shut at 2.5.
    for (Case c : {Case{0, 0}, Case{0.1f, 0.5f}, Case{0.2f, 1}, Case{0.7f, 1}, Case{1.25f, 0.5f}, Case{1.3f, 0},
                   Case{1.4f, 1}, Case{2.5f, 0}})
        EXPECT_NEAR(eye.OpennessAt(c.at), c.openness, 1e-4f) << "at " << c.at;
    eye.blinkDuration = 0;
    EXPECT_FLOAT_EQ(eye.OpennessAt(5), 1) << "no blink at all";
}
