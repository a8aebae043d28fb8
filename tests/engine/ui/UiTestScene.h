#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

/// An engine with input, pointer dispatch and tweens, a screen of the given
/// size and one canvas to build an overlay in.
class UiTestScene {
public:
    explicit UiTestScene(int width = 540, int height = 960) {
        engine::Screen::SetSize(width, height);
        engine.AddSystem<engine::InputSystem>();
        engine.AddSystem<engine::ui::UiEventSystem>();
        engine.AddSystem<engine::TweenSystem>();
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    }
    ~UiTestScene() { engine::Screen::SetSize(540, 960); }

    /// An element of `size` canvas units centred at `position` from its
    /// parent's centre.
    engine::ui::RectTransform* Element(const char* name, engine::Vector2 position, engine::Vector2 size,
                                       engine::GameObject* parent = nullptr) {
        auto* object = engine::GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
        auto* rect = object->AddComponent<engine::ui::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return rect;
    }

    void Frame() { engine.RunFrame(1.0f / 60); }
    void Tap(engine::Vector2 pixel) { Drag(pixel, pixel); }
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        engine::Input::QueuePointerDown(from);
        Frame();
        engine::Input::QueuePointerMove(to);
        Frame();
        engine::Input::QueuePointerUp(to);
        Frame();
    }

    engine::Engine engine;
    engine::GameObject* canvasObject;
    engine::ui::Canvas* canvas;
};
