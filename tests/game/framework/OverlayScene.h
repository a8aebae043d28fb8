/*
 * Builds the result overlay in code on top of the booted flow scene, so that tests can read the
 * banner, the button and the transition through plain pointers. BootOverlay boots the flow, lays
 * out each group of elements before adding the component that runs it, and then plays one frame
 * for the starts. The scene owns the objects, so the pointers hold until the engine is reset, and
 * each call sets them anew.
 */
#pragma once

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/FrameworkScene.h"
#include "game/framework/LevelChangeButton.h"
#include "game/framework/LevelNumber.h"
#include "game/framework/LevelTransition.h"

/// The flow scene with the result overlay built the way the game scene lays
/// it out: the banner with its shade and message, the result button, and the
/// transition with its circle and four shades.
class OverlayScene : public FrameworkScene {
protected:
    // Shared with the tests, so that expected values and the layout below cannot drift apart.
    static constexpr engine::Vector2 BANNER_REST{0, 760};
    static constexpr float BANNER_FONT = 100;

    void BootOverlay() {
        Boot();
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        auto* panel = Element("LevelPanel", canvas);
        shade = Element("BlackShade", panel)->AddComponent<engine::ui::Image>();
        shade->color = {0, 0, 0, 0};
        auto* message = Element("LevelMessageText", panel);
        messageText = message->AddComponent<engine::ui::Text>();
        messageRect = message->GetComponent<engine::ui::RectTransform>();
        messageRect->anchoredPosition = {0, -315};
        messageText->fontSize = 0;
        auto* banner = Element("LevelNumber", panel);
        bannerRect = banner->GetComponent<engine::ui::RectTransform>();
        bannerRect->anchoredPosition = BANNER_REST;
        bannerText = banner->AddComponent<engine::ui::Text>();
        bannerText->fontSize = BANNER_FONT;
        // Added last, when the shade, the message and the banner's own text are there to be found.
        banner->AddComponent<Framework::LevelNumber>();

        auto* buttonObject = Element("LevelChangeButton", canvas);
        buttonGroup = buttonObject->AddComponent<engine::ui::CanvasGroup>();
        // Hidden at first and open to the pointer, so a tap in its place is not caught by the
        // button.
        buttonGroup->alpha = 0;
        buttonGroup->blocksRaycasts = false;
        buttonObject->AddComponent<engine::ui::Image>();
        buttonObject->AddComponent<engine::ui::Button>();
        Element("Label", buttonObject)->AddComponent<engine::ui::Text>();
        button = buttonObject->AddComponent<Framework::LevelChangeButton>();

        auto* transitionObject = engine::GameObject::Create("LevelTransition");
        transitionObject->AddComponent<engine::ui::Canvas>();
        circle = Element("Circle", transitionObject)->GetComponent<engine::ui::RectTransform>();
        circle->sizeDelta = {4500, 4500};
        auto* shades = Element("Shades", transitionObject);
        // Both arrays and shadeRects are read with the same index, so their orders must match:
        // entry 2 is LeftShade, resting at x = -2075.
        const char* names[] = {"TopShade", "BottomShade", "LeftShade", "RightShade"};
        const engine::Vector2 rest[] = {{0, 2075}, {0, -2075}, {-2075, 0}, {2075, 0}};
        for (int i = 0; i < 4; ++i) {
            shadeRects[i] = Element(names[i], shades)->GetComponent<engine::ui::RectTransform>();
            shadeRects[i]->anchoredPosition = rest[i];
        }
        transitionObject->AddComponent<Framework::LevelTransition>();
        // The flow had its first frame, with its Init, inside Boot, before these components
        // existed, so they did not hear that Init.
        Frame();  // starts of the overlay
    }

    /// Plays frames until `seconds` of scaled game time have passed since `from`.
    void PlayUntil(double from, double seconds) {
        while (engine::Time::time() - from < seconds - 1e-4) Frame();
    }

    // Null until BootOverlay has run; Boot alone sets none of them.
    engine::ui::Image* shade = nullptr;
    engine::ui::Text* bannerText = nullptr;
    engine::ui::RectTransform* bannerRect = nullptr;
    engine::ui::Text* messageText = nullptr;
    engine::ui::RectTransform* messageRect = nullptr;
    engine::ui::CanvasGroup* buttonGroup = nullptr;
    Framework::LevelChangeButton* button = nullptr;
    engine::ui::RectTransform* circle = nullptr;
    engine::ui::RectTransform* shadeRects[4] = {};

private:
    // The RectTransform is added here, so callers can fetch it at once. The parent must not be
    // null, as its transform is taken without a check; a root object is created directly instead.
    static engine::GameObject* Element(const char* name, engine::GameObject* parent) {
        auto* object = engine::GameObject::Create(name, &parent->transform());
        object->AddComponent<engine::ui::RectTransform>();
        return object;
    }
};
