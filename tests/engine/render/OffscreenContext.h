#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/GLRenderDevice.h"
#include "engine/render/Window.h"

/// An offscreen window with a GL device, shared by the pixel tests. Tests
/// skip (with the reason) on machines where SDL's offscreen driver or Mesa
/// cannot give a GL 3.3 context.
class OffscreenContext : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Window::Settings settings;
        settings.mode = engine::WindowMode::Offscreen;
        settings.width = width;
        settings.height = height;
        std::string message;
        window = engine::Window::Open(settings, nullptr, &message);
        if (!window) GTEST_SKIP() << "no offscreen GL context: " << message;
        device = engine::GLRenderDevice::Create(4, &message);
        ASSERT_TRUE(device) << message;
    }
    void TearDown() override {
        device.reset();
        window.reset();
    }

    int width = 540, height = 960;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GLRenderDevice> device;
};
