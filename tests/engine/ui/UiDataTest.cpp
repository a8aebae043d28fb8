/*
 * Loads UI templates from JSON fixtures and checks what ends up in the components, or what error
 * is left behind. A good card is instantiated under a test canvas and read back field by field,
 * and broken files must give a null template plus a message in Resources::lastError(). The suite
 * sets up component registration and quiet logging once, and each test starts from the same
 * resource root.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace {

using namespace engine;
using namespace engine::ui;

class UiData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterUiComponents();
        Debug::SetQuiet(true);
    }
    // The quiet flag is global, so it is put back for suites that run later in the same process.
    static void TearDownTestSuite() { Debug::SetQuiet(false); }
    void SetUp() override {
        Resources::SetRoot(TEST_FIXTURES_DIR "/ui");
        // Drops what earlier tests loaded, so that each test starts without their templates.
        Resources::Unload();
    }
};

TEST_F(UiData, ACardTemplateSetsEveryOverlayField) {
    UiTestScene ui;
    const Template* card = Resources::Load("Templates/PowerUpCard");
    ASSERT_NE(card, nullptr) << Resources::lastError();
    GameObject* root = card->Instantiate(&ui.canvasObject->transform());

    auto* rect = root->GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchoredPosition, Vector2(0, -200));
    EXPECT_EQ(rect->sizeDelta, Vector2(300, 420));
    // Compared with ==, so the channels are written as byte values over 255 rather than as rounded
    // decimals such as 0.878.
    const Sprite expectedSprite{SpriteShape::RoundedRect, Color(1, 224 / 255.0f, 160 / 255.0f, 1), {}};
    EXPECT_EQ(root->GetComponent<Image>()->sprite, expectedSprite);
    EXPECT_FALSE(root->GetComponent<Button>()->interactable);

    auto* icon = root->transform().Find("Icon")->gameObject().GetComponent<Image>();
    EXPECT_EQ(icon->sprite.shape, SpriteShape::Circle);
    EXPECT_FALSE(icon->raycastTarget);

    auto* title = root->transform().Find("Title")->gameObject().GetComponent<Text>();
    EXPECT_EQ(title->text, "Pistol");
    EXPECT_FLOAT_EQ(title->fontSize, 56);
    EXPECT_EQ(title->alignment, Text::Alignment::Bottom);
    EXPECT_FLOAT_EQ(title->color.g, 0.1f);

    auto* slider = root->transform().Find("Bar")->gameObject().GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 2);
    EXPECT_FLOAT_EQ(slider->maxValue(), 5);
    auto* fill = root->transform().Find("Bar/Fill")->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(slider->fillRect.get(), fill);
    // Value 2 of a maximum of 5 gives 2 / 5 = 0.4 of the bar.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f) << "the loaded value moved the fill";

    auto* shade = root->transform().Find("Shade")->gameObject().GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(shade->alpha, 0.5f);
    EXPECT_FALSE(shade->blocksRaycasts);
}

TEST_F(UiData, BadOverlayValuesAreRefusedWithTheFileAndField) {
    // Each message holds file name, JSON path and reason. The test looks for it as a substring, so
    // a folder in front does no harm, and the tint case leaves the detail after "tint: " open.
    const std::pair<const char*, const char*> cases[] = {
        {"Broken/BadAlignment", "BadAlignment.json: /components/0/alignment: expected an alignment"},
        {"Broken/BadSprite", "BadSprite.json: /components/0/sprite: expected a sprite shape"},
        {"Broken/BadTint", "BadTint.json: /components/0/sprite: tint: "},
    };
    for (const auto& [path, message] : cases) {
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
        EXPECT_NE(Resources::lastError().find(message), std::string::npos) << Resources::lastError();
    }
}

}  // namespace
