/*
 * Tests opening a window in its headless, offscreen and ordinary modes, and how SDL events reach
 * the engine. Cases that need a fresh process or a changed environment run as death tests, whose
 * exit code carries the verdict. The event test pushes synthetic SDL events into the queue and
 * runs a frame, in which the window system polls them and turns them into pause notifications, a
 * new screen size, a quit request or calls to the input callback.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WindowSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Opens a window with default settings apart from the mode. Both out pointers may be null when the
// caller does not want the reason for a failure.
std::unique_ptr<Window> Open(WindowMode mode, Window::Error* error = nullptr, std::string* message = nullptr) {
    Window::Settings settings;
    settings.mode = mode;
    return Window::Open(settings, error, message);
}

/// Records the pause notifications it receives.
struct PauseProbe : Component {
    std::vector<bool> received;
    void OnApplicationPause(bool paused) override { received.push_back(paused); }
};

// Queues a window event with only its type and sub-type set. It has no effect until a later frame
// polls the queue.
void PushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
}

}  // namespace

TEST(WindowTest, HeadlessWindowIsAPlainSizeWithoutGL) {
    Window::Settings settings;
    settings.mode = WindowMode::Headless;
    settings.width = 720;
    settings.height = 1280;
    auto window = Window::Open(settings, nullptr, nullptr);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->hasGL());
    EXPECT_EQ(window->width(), 720);
    EXPECT_EQ(window->height(), 1280);
    EXPECT_TRUE(window->PollEvents().empty());
    window->Present();
}

TEST(WindowTest, AScreenWiderThanNineBySixteenPlaysInACentredColumn) {
    struct Case {
        int width, height, playWidth, left;
    };
    // The column is at most 9/16 of the height. For 600x800 that is 450, leaving 150 pixels, so it
    // starts at 75. For 844x390 it is 219.375, cut to 219, and the left edge of 312.5 is cut to
    // 312. The first two screens are no wider than 9:16 and keep their full width.
    for (Case c : {Case{540, 960, 540, 0}, Case{390, 844, 390, 0}, Case{600, 800, 450, 75}, Case{844, 390, 219, 312}}) {
        Window::Settings settings;
        settings.mode = WindowMode::Headless;
        settings.width = c.width;
        settings.height = c.height;
        auto window = Window::Open(settings, nullptr, nullptr);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->width(), c.playWidth) << c.width << "x" << c.height;
        EXPECT_EQ(window->height(), c.height) << c.width << "x" << c.height;
        EXPECT_EQ(window->left(), c.left) << c.width << "x" << c.height;
        EXPECT_EQ(window->drawableWidth(), c.width) << c.width << "x" << c.height;
    }
}

TEST(WindowTest, HeadlessRunMakesNoGLCall) {
    // Any GL call without a context aborts the process (libepoxy asserts),
    // so a fresh process that renders a full scene headless must exit cleanly.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, since an expectation failing inside it would not
    // reach the parent. Code 0 needs no frame drawn, a refused image write and SDL video not
    // initialised.
    EXPECT_EXIT(
        {
            auto window = Open(WindowMode::Headless);
            Engine engine;
            auto& render = engine.AddSystem<RenderSystem>(window.get());
            GameObject::Create("Cam")->AddComponent<Camera>();
            for (int i = 0; i < 20; ++i) {
                // Each object carries mesh, skinned mesh, particle and trail renderers, so a GL
                // call made for any of them during the frames would abort the child.
                auto* o = GameObject::Create("Thing");
                o->transform().SetPosition({0, 0, 5.0f + i});
                o->AddComponent<MeshRenderer>();
                o->AddComponent<SkinnedMeshRenderer>();
                o->AddComponent<ParticleSystem>();
                o->AddComponent<TrailRenderer>();
            }
            auto* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<ui::Canvas>();
            auto* label = GameObject::Create("Label", &canvas->transform());
            label->AddComponent<ui::RectTransform>();
            label->AddComponent<ui::Text>()->text = "LEVEL 1";
            auto* card = GameObject::Create("Card", &canvas->transform());
            card->AddComponent<ui::RectTransform>();
            card->AddComponent<ui::Image>()->sprite.shape = ui::SpriteShape::RoundedRect;
            for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60);
            ScreenCapture::CaptureScreenshot("shot.png");
            std::string error;
            bool wrote = render.WriteLastFrame("/tmp/never.png", &error);
            std::exit(!render.drawsFrames() && render.stats().framesDrawn == 0 && !wrote &&
                              SDL_WasInit(SDL_INIT_VIDEO) == 0
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

class NoDisplayTest : public ::testing::TestWithParam<const char*> {};

TEST_P(NoDisplayTest, WindowModeSuggestsTheOtherModes) {
    // No display server, and SDL left to choose (or pointed at a driver that shows nothing).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The environment is changed inside the child, so other tests keep theirs. The pattern is
    // anchored at both ends, so extra output before or after the message fails the test too.
    EXPECT_EXIT(
        {
            for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(v);
            if (*GetParam()) setenv("SDL_VIDEODRIVER", GetParam(), 1);
            Window::Error error = Window::Error::None;
            std::string message;
            auto window = Open(WindowMode::Window, &error, &message);
            std::fprintf(stderr, "%s\n", message.c_str());
            std::exit(!window && error == Window::Error::NoDisplay ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "^No display found: run with --offscreen .* or --headless .*\\.\n$");
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoDisplayTest, ::testing::Values("", "offscreen", "dummy"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "unset"); });

TEST(WindowTest, EventsBecomePauseQuitResizeAndPointerInput) {
    Window::Error error;
    std::string message;
    // Declared before the engine so that it outlives the window system, which is given a reference
    // to it.
    auto window = Open(WindowMode::Offscreen, &error, &message);
    if (!window) GTEST_SKIP() << "no offscreen video: " << message;
    Engine engine;
    std::vector<WindowEvent> input;
    engine.AddSystem<WindowSystem>(engine, *window, [&](const WindowEvent& e) { input.push_back(e); });
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    // Drops whatever opening the window queued, such as focus or size events, which would
    // otherwise mix with the ones pushed below.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // Lost focus and minimising each count as a reason to pause. Restoring clears one while focus
    // is still away, so the probe hears false only after focus returns.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // still paused: no second notification
    engine.RunFrame(1.0f / 60);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    engine.RunFrame(1.0f / 60);  // focus is still away
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(probe->received, (std::vector<bool>{true, false}));

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 100;
    click.button.y = 900;  // near the bottom of a 960 high window
    SDL_PushEvent(&click);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_r;
    SDL_PushEvent(&key);
    engine.RunFrame(1.0f / 60);
    ASSERT_EQ(input.size(), 2u);
    EXPECT_EQ(input[0].type, WindowEvent::Type::PointerDown);
    EXPECT_FLOAT_EQ(input[0].position.x, 100);
    // SDL counts y from the top, so 900 in a 960 high window becomes 60.
    EXPECT_FLOAT_EQ(input[0].position.y, 60) << "origin at the bottom-left";
    EXPECT_EQ(input[1].type, WindowEvent::Type::KeyDown);
    EXPECT_EQ(input[1].key, "R");

    // The window is fetched through the current GL context because this test holds no SDL handle.
    // The new size shows in Screen after the next frame.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 600, 800);
    SDL_PumpEvents();
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(Screen::width(), 450) << "the portrait column of a wider window";
    EXPECT_EQ(Screen::height(), 800);
    click.button.x = 75 + 10;  // 10 pixels into the column
    SDL_PushEvent(&click);
    engine.RunFrame(1.0f / 60);
    ASSERT_EQ(input.size(), 3u);
    EXPECT_FLOAT_EQ(input[2].position.x, 10);
    EXPECT_FALSE(engine.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(engine.quitRequested());
}
