#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

/// An offscreen window with an engine that renders into it. Tests skip
/// (with the reason) on machines where SDL's offscreen driver or Mesa cannot
/// give an OpenGL 3.3 context.
class OffscreenContext : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Window::Settings settings;
        settings.mode = engine::WindowMode::Offscreen;
        settings.width = width;
        settings.height = height;
        std::string message;
        window = engine::Window::Open(settings, nullptr, &message);
        if (!window) GTEST_SKIP() << "no offscreen OpenGL context: " << message;
        engine = std::make_unique<engine::Engine>();
        render = &engine->AddSystem<engine::RenderSystem>(window.get());
        ASSERT_TRUE(render->drawsFrames());
    }
    void TearDown() override {
        engine.reset();
        window.reset();
    }

    /// Runs one frame and returns what it drew.
    engine::Image DrawFrame() {
        engine->RunFrame(1.0f / 60);
        return render->LastFrame();
    }

    int width = 540, height = 960;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;
    engine::RenderSystem* render = nullptr;
};
