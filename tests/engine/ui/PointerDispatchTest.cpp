/*
 * Drives taps and drags through input, pointer dispatch and a button, and counts what arrives. The
 * tests build a ButtonScene and either call its Tap and Drag or queue press, move and release by
 * hand with a frame after each, in screen pixels. A listener on the button counts clicks, while
 * PressFeedback counts raw presses and releases, so the two kinds of delivery can be told apart
 * where they differ.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using namespace engine::ui;

/// A card that shrinks while pressed, as the power-up cards do.
struct PressFeedback : Component, PointerDownHandler, PointerUpHandler {
    int downs = 0, ups = 0;
    void OnPointerDown(const PointerEventData&) override {
        ++downs;
        transform().SetLocalScale(Vector3::one() * 0.9f);
    }
    void OnPointerUp(const PointerEventData&) override {
        ++ups;
        transform().SetLocalScale(Vector3::one());
    }
};

/// A button of 400 x 200 canvas units in the middle of a 540 x 960 screen
/// (200 x 100 pixels around (270, 480)) with a label on it.
struct ButtonScene : UiTestScene {
    ButtonScene() {
        RectTransform* rect = Element("Button", {}, {400, 200});
        rect->gameObject().AddComponent<Image>();
        button = rect->gameObject().AddComponent<Button>();
        // The listener captures this, so the scene must stay at the address where it was built.
        button->AddListener([this] { ++clicks; });
        Element("Label", {}, {400, 200}, &rect->gameObject())->gameObject().AddComponent<Text>()->text = "Next";
    }
    Button* button;
    int clicks = 0;
};

TEST(PointerDispatch, AGroupThatCatchesInputBlocksTheClickOneThatDoesNotLetsItThrough) {
    for (bool blocks : {true, false}) {
        SCOPED_TRACE(blocks ? "blocking panel" : "see-through panel");
        ButtonScene ui;
        // The panel is created after the button under the same canvas and so lies in front of it.
        // Its zero size with anchors from 0 to 1 stretches it over the whole canvas.
        RectTransform* panel = ui.Element("Panel", {}, {});
        panel->anchorMin = {0, 0};
        panel->anchorMax = {1, 1};
        // A fully transparent image still catches the pointer, so only blocksRaycasts decides
        // between 0 clicks and 1.
        panel->gameObject().AddComponent<Image>()->color = Color::clear();
        panel->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = blocks;

        ui.Tap({270, 480});
        EXPECT_EQ(ui.clicks, blocks ? 0 : 1);
    }
}

TEST(PointerDispatch, ATapOnTheButtonOrItsLabelClicksAndOneBesideItDoesNot) {
    ButtonScene ui;
    ui.Tap({270, 480});  // on the label, which passes the press up to the button
    // The button spans x 170 to 370 and y 430 to 530 in pixels, so this is one pixel inside both
    // edges.
    ui.Tap({171, 431});  // just inside the corner
    EXPECT_EQ(ui.clicks, 2);
    // Five pixels left of the edge at x 170, at mid height: the count must stay at 2.
    ui.Tap({165, 480});
    EXPECT_EQ(ui.clicks, 2);
}

TEST(PointerDispatch, PressingDraggingOffAndReleasingRestoresTheCardWithoutAClick) {
    ButtonScene ui;
    auto* feedback = ui.button->gameObject().AddComponent<PressFeedback>();
    Input::QueuePointerDown({270, 480});
    ui.Frame();
    EXPECT_EQ(feedback->downs, 1);
    EXPECT_FLOAT_EQ(ui.button->transform().localScale().x, 0.9f);

    Input::QueuePointerMove({500, 900});
    ui.Frame();
    Input::QueuePointerUp({500, 900});
    ui.Frame();
    EXPECT_EQ(feedback->ups, 1) << "the release goes to the pressed card wherever it happens";
    EXPECT_FLOAT_EQ(ui.button->transform().localScale().x, 1);
    EXPECT_EQ(ui.clicks, 0);

    ui.Drag({500, 900}, {270, 480});
    EXPECT_EQ(ui.clicks, 0) << "a press that began elsewhere is no click";
    EXPECT_EQ(feedback->downs, 1);
}

TEST(PointerDispatch, ANonInteractableButtonGetsPointerEventsButNoClick) {
    ButtonScene ui;
    auto* feedback = ui.button->gameObject().AddComponent<PressFeedback>();
    ui.button->interactable = false;
    ui.Tap({270, 480});
    EXPECT_EQ(ui.clicks, 0);
    EXPECT_EQ(feedback->downs, 1);
    EXPECT_EQ(feedback->ups, 1);

    // Made interactable only between press and release: not a click either.
    Input::QueuePointerDown({270, 480});
    ui.Frame();
    // The button is interactable at the release but was not at the press, and a click needs both.
    ui.button->interactable = true;
    Input::QueuePointerUp({270, 480});
    ui.Frame();
    EXPECT_EQ(ui.clicks, 0);
}

TEST(PointerDispatch, ListenersRunInOrderAndAListenerMayRemoveThemAll) {
    ButtonScene ui;
    std::vector<int> calls;
    ui.button->RemoveAllListeners();
    ui.button->AddListener([&] {
        calls.push_back(1);
        // Empties the list while the click is still walking it. The second listener must run all
        // the same, and the second tap then finds no listener.
        ui.button->RemoveAllListeners();
    });
    ui.button->AddListener([&] { calls.push_back(2); });
    EXPECT_EQ(ui.button->listenerCount(), 2u);

    ui.Tap({270, 480});
    ui.Tap({270, 480});
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "the click runs the listeners it began with, once";
    EXPECT_EQ(ui.button->listenerCount(), 0u);
}

TEST(PointerDispatch, AnInactiveOrDisabledElementCatchesNothing) {
    ButtonScene ui;
    RectTransform* cover = ui.Element("Cover", {}, {400, 200});
    auto* image = cover->gameObject().AddComponent<Image>();
    // Switches the cover off in two ways, one per tap: first a disabled image on an active object,
    // then an enabled image on an inactive object. Both taps reach the button, which makes 2.
    image->SetEnabled(false);
    ui.Tap({270, 480});
    cover->gameObject().SetActive(false);
    image->SetEnabled(true);
    ui.Tap({270, 480});
    EXPECT_EQ(ui.clicks, 2);
    // Cover and image are both live for the third tap, so this flag alone lets it through.
    image->raycastTarget = false;
    cover->gameObject().SetActive(true);
    ui.Tap({270, 480});
    EXPECT_EQ(ui.clicks, 3) << "a graphic that is no raycast target lets the pointer through";
}

}  // namespace
