// Real OpenGL frames through SDL's offscreen driver, checked by pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "OffscreenContext.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/platform/GL.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Builds small scenes in front of a camera and reads back the drawn frame. The background colour
// set in AddCamera is the reference that later pixel checks, Marked among them, compare against,
// so changing it means changing their numbers too.
class RenderFramesTest : public OffscreenContext {
protected:
    Camera* AddCamera() {
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->backgroundColor = {0.2f, 0.4f, 0.9f, 1};
        return camera;
    }
    // Returns the renderer, not the object, so that a test can go on to turn it through its
    // transform or disable it.
    MeshRenderer* AddMesh(Mesh::Primitive mesh, Vector3 position, Color color) {
        auto* object = GameObject::Create("Mesh");
        object->transform().SetPosition(position);
        auto* r = object->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material().color = color;
        return r;
    }
};

// The limits are loose so that shaded faces of a red mesh still count. The background, with red at
// 0.2 and blue at 0.9, fails them.
bool IsRed(Color c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }

}  // namespace

TEST_F(RenderFramesTest, RedBoxInFrontOfTheCameraShowsRedAtTheCentre) {
    AddCamera();
    // The turn shows several faces to the camera, so the centre pixel is tested on a lit, slanted
    // surface and not on one flat front.
    AddMesh(Mesh::Primitive::Box, {0, 0, 3}, Color::red())->transform().SetEulerAngles({20, 30, 0});
    Image frame = DrawFrame();
    ASSERT_EQ(frame.width(), width);
    ASSERT_EQ(frame.height(), height);
    EXPECT_TRUE(IsRed(frame.GetPixel(width / 2, height / 2)));
    Color corner = frame.GetPixel(2, 2);
    EXPECT_NEAR(corner.b, 0.9f, 0.02f) << "the background shows around the box";
}

TEST_F(RenderFramesTest, HiddenRendererAndBoxBehindTheCameraDrawNothing) {
    AddCamera();
    MeshRenderer* box = AddMesh(Mesh::Primitive::Box, {0, 0, 3}, Color::red());
    // The camera stands at its default place, so a box at z = -3 lies behind it while the one at z
    // = 3 would fill the centre if it were enabled.
    AddMesh(Mesh::Primitive::Box, {0, 0, -3}, Color::red());
    box->SetEnabled(false);
    Image frame = DrawFrame();
    EXPECT_FALSE(IsRed(frame.GetPixel(width / 2, height / 2)));
    EXPECT_EQ(render->stats().lastDrawCalls, 0);
}

TEST_F(RenderFramesTest, DrawCallsDoNotGrowWithInstances) {
    AddCamera();
    // Objects from earlier calls stay in the scene, so the second call adds 990 to the first 10.
    // For i = 989 the capsule stands at x = -0.5, y = 4, z = 24: the integer divisions give
    // columns of 20, rows of 10 and a new layer every 200. The hue changes with i, so the test
    // also shows that differing colours do not split a batch.
    auto drawCallsFor = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // All within the view, so none is culled.
            AddMesh(Mesh::Primitive::Capsule, {(i % 20 - 10) * 0.5f, float(i / 20 % 10) - 5, 20.0f + i / 200},
                    Color::HSVToRGB(i / 97.0f, 0.8f, 1));
            auto* shadow = GameObject::Create("Shadow")->AddComponent<SpriteRenderer>();
            shadow->transform().SetPosition({(i % 20 - 10) * 0.5f, -6, 20.0f + i / 200});
        }
        DrawFrame();
        return render->stats().lastDrawCalls;
    };
    int few = drawCallsFor(10);
    int many = drawCallsFor(990);  // 1,000 of each now
    EXPECT_EQ(few, 2);  // one instanced draw for the capsules, one for the shadows
    EXPECT_EQ(many, few);
    // 1,000 capsules and 1,000 shadows. The exact count also proves that culling removed none of
    // them, without which the equal draw calls would say little.
    EXPECT_EQ(render->stats().lastInstances, 2000u);
}

TEST_F(RenderFramesTest, CharactersShareTheirDrawsAndShowTheirColour) {
    AddCamera();
    for (int i = 0; i < 50; ++i) {
        auto* figure = GameObject::Create("Figure")->AddComponent<SkinnedMeshRenderer>();
        figure->transform().SetPosition({float(i % 10) - 4.5f, -1, 8.0f + i / 10});
        figure->material().color = Color::red();
    }
    Image frame = DrawFrame();
    EXPECT_EQ(render->stats().lastDrawCalls, 2);  // capsules and spheres
    // Only every fourth pixel in both directions is looked at, one in 16, so more than 200 hits
    // stand for roughly 3,200 red pixels.
    int red = 0;
    for (int y = 0; y < height; y += 4)
        for (int x = 0; x < width; x += 4) red += IsRed(frame.GetPixel(x, y));
    EXPECT_GT(red, 200);
}

TEST_F(RenderFramesTest, PngHasTheWindowSize) {
    AddCamera();
    // WriteLastFrame saves the frame drawn last, so one has to be drawn before it.
    DrawFrame();
    auto file = std::filesystem::temp_directory_path() / "render-test-frame.png";
    std::string error;
    ASSERT_TRUE(render->WriteLastFrame(file, &error)) << error;
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just past the two sizes: an 8-byte signature, 4 bytes of chunk length, 4 of
    // chunk type, then width at 16 and height at 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores numbers with the highest byte first. The bytes 0, 0, 1, 134 give 256 + 134 = 390.
    auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    EXPECT_EQ(be32(16), width);
    EXPECT_EQ(be32(20), height);
    std::filesystem::remove(file);
}

namespace {

/// A landscape window, as a desktop player may open it.
class WideWindowFramesTest : public RenderFramesTest {
protected:
    // Set in the constructor because gtest runs it before SetUp, so the size is in place by the
    // time SetUp uses the fixture.
    WideWindowFramesTest() {
        width = 844;
        height = 390;
    }
    /// What the window itself holds at a pixel, before it is shown.
    static Color WindowPixel(int x, int y) {
        unsigned char rgba[4] = {};
        // Framebuffer 0 is the window itself. Another framebuffer may still be bound for reading
        // after a draw, and the pixel would then come from there.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, 1};
    }
};

}  // namespace

TEST_F(WideWindowFramesTest, TheGameIsDrawnInAPortraitColumnWithBlackSides) {
    AddCamera();
    AddMesh(Mesh::Primitive::Box, {0, 0, 3}, Color::red());
    Image frame = DrawFrame();
    // 390 * 9 / 16 is 219.375, cut to 219. The frame image holds the column alone, which is why
    // the black sides have to be checked in the window.
    ASSERT_EQ(frame.width(), 219);  // 9:16 of the height
    EXPECT_TRUE(IsRed(frame.GetPixel(frame.width() / 2, height / 2)));
    // The window: the same frame in its middle, black on either side.
    auto device = window->CreateRenderDevice(1, true, nullptr);
    ASSERT_TRUE(device);
    // Draws straight into the window, with the column's left edge and the full drawable width
    // passed along so that the device can place the picture and black out the rest.
    device->Draw(render->BuildDrawList(), window->width(), window->height(), 1, window->left(), window->drawableWidth());
    EXPECT_TRUE(IsRed(WindowPixel(width / 2, height / 2)));
    EXPECT_NEAR(WindowPixel(window->left() + 2, 2).b, 0.9f, 0.02f) << "the background at the column's edge";
    // Two pixels in from both window edges and two pixels outside both column edges. The
    // background is mostly blue and the box red, so a sum of zero rules out either of them.
    for (int x : {2, window->left() - 2, window->left() + 219 + 2, width - 2})
        EXPECT_EQ(WindowPixel(x, height / 2).r + WindowPixel(x, height / 2).b, 0) << x;
}

TEST_F(RenderFramesTest, ScreenshotToAMissingFolderFailsWithAReason) {
    // With a frame already drawn, the failure comes from the path and not from having nothing to
    // save.
    DrawFrame();
    std::string error;
    EXPECT_FALSE(render->WriteLastFrame("/nonexistent-folder/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

namespace {

/// A canvas at the reference resolution with elements placed around the
/// centre, as the game's screens are built.
class CanvasFramesTest : public RenderFramesTest {
protected:
    void SetUp() override {
        RenderFramesTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it is checked here. Going
        // on would build a scene for a test that is not going to run.
        if (IsSkipped()) return;
        AddCamera();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
    }
    // Without a parent the element hangs under the canvas. Position and size are in canvas units,
    // so tests ask screenRect for the pixels it really covers.
    GameObject* Element(const char* name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
        auto* object = GameObject::Create(name, &(parent ? parent : canvas)->transform());
        auto* rect = object->AddComponent<ui::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }
    /// Pixels inside a screen rectangle that differ from the background.
    static int Marked(const Image& frame, ui::Rect r) {
        // The far edges are left out, so two rectangles that share an edge do not count a pixel
        // twice. The rectangle has to lie within the frame, as its coordinates go to GetPixel
        // unclamped.
        int n = 0;
        for (int y = int(r.min.y); y < int(r.max.y); ++y)
            for (int x = int(r.min.x); x < int(r.max.x); ++x) {
                Color c = frame.GetPixel(x, y);
                // The comparison adds 1 when it holds. White differs from the background by 0.8 +
                // 0.6 + 0.1 = 1.5 and counts; eight-bit rounding shifts a channel by about 0.002
                // and does not.
                n += std::abs(c.r - 0.2f) + std::abs(c.g - 0.4f) + std::abs(c.b - 0.9f) > 0.1f;
            }
        return n;
    }
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(CanvasFramesTest, TextDrawsInsideItsRectangle) {
    auto* label = Element("Label", {0, 0}, {800, 200});
    auto* text = label->AddComponent<ui::Text>();
    text->text = "LEVEL 12";
    text->fontSize = 120;
    Image frame = DrawFrame();
    ui::Rect r = label->GetComponent<ui::RectTransform>()->screenRect();
    EXPECT_GT(Marked(frame, r), 500);
    // Screen y grows upwards, so the strip from 0 to min.y is the one below. The 4 pixels of
    // margin keep a slight overhang at the label's edge from counting.
    EXPECT_EQ(Marked(frame, {{0, 0}, {float(width), r.min.y - 4}}), 0) << "nothing below the label";
    EXPECT_EQ(Marked(frame, {{0, r.max.y + 4}, {float(width), float(height)}}), 0) << "nothing above it";
}

TEST_F(CanvasFramesTest, GroupAtAlphaZeroDrawsNothing) {
    auto* panel = Element("Panel", {0, 0}, {900, 900});
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    panel->AddComponent<ui::Image>()->color = Color::white();
    auto* label = Element("Label", {0, 0}, {800, 200}, panel);
    label->AddComponent<ui::Text>()->text = "CHOOSE A POWER-UP";
    // The alpha is set on the panel's group, yet the label has to vanish too, so this covers the
    // group's effect on children. No draw calls at all means the elements are dropped, not drawn
    // invisibly.
    group->alpha = 0;
    Image hidden = DrawFrame();
    EXPECT_EQ(Marked(hidden, {{0, 0}, {float(width), float(height)}}), 0);
    EXPECT_EQ(render->stats().lastDrawCalls, 0);
    group->alpha = 0.5f;
    Image half = DrawFrame();
    Color centre = half.GetPixel(width / 2, height / 2 + 150);  // the panel, away from the text
    // The background's red is 0.2 and the panel's is 1, so at half alpha they mix to 0.6.
    EXPECT_NEAR(centre.r, 0.6f, 0.03f) << "half way between the sky and white";
}

TEST_F(CanvasFramesTest, SliderFillCoversItsShareOfTheBar) {
    auto* bar = Element("Bar", {0, -600}, {800, 60});
    bar->AddComponent<ui::Image>()->color = Color::black();
    auto* fill = Element("Fill", {0, 0}, {0, 0}, bar);
    auto* fillRect = fill->GetComponent<ui::RectTransform>();
    // With a size of zero and anchors at opposite corners, the fill takes its extent from the bar.
    // The only link between fill and slider here is that the fill is a child of the bar.
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};
    fill->AddComponent<ui::Image>()->color = Color::green();
    auto* slider = bar->AddComponent<ui::Slider>();
    slider->SetValue(0.25f);
    Image frame = DrawFrame();
    ui::Rect r = bar->GetComponent<ui::RectTransform>()->screenRect();
    float y = r.center().y;
    // At a value of 0.25 the fill ends a quarter of the way along, so the point at 10% is green
    // and the one at 40% shows the black bar.
    EXPECT_GT(frame.GetPixel(int(r.min.x + r.width() * 0.1f), int(y)).g, 0.9f);
    EXPECT_LT(frame.GetPixel(int(r.min.x + r.width() * 0.4f), int(y)).g, 0.1f);
}
