// Real OpenGL frames through SDL's offscreen driver, checked by pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "OffscreenContext.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class RenderFramesTest : public OffscreenContext {
protected:
    Camera* AddCamera() {
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->backgroundColor = {0.2f, 0.4f, 0.9f, 1};
        return camera;
    }
    MeshRenderer* AddMesh(Mesh::Primitive mesh, Vector3 position, Color color) {
        auto* object = GameObject::Create("Mesh");
        object->transform().SetPosition(position);
        auto* r = object->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material().color = color;
        return r;
    }
};

bool IsRed(Color c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }

}  // namespace

TEST_F(RenderFramesTest, RedBoxInFrontOfTheCameraShowsRedAtTheCentre) {
    AddCamera();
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
    AddMesh(Mesh::Primitive::Box, {0, 0, -3}, Color::red());
    box->SetEnabled(false);
    Image frame = DrawFrame();
    EXPECT_FALSE(IsRed(frame.GetPixel(width / 2, height / 2)));
    EXPECT_EQ(render->stats().lastDrawCalls, 0);
}

TEST_F(RenderFramesTest, DrawCallsDoNotGrowWithInstances) {
    AddCamera();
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
    int red = 0;
    for (int y = 0; y < height; y += 4)
        for (int x = 0; x < width; x += 4) red += IsRed(frame.GetPixel(x, y));
    EXPECT_GT(red, 200);
}

TEST_F(RenderFramesTest, PngHasTheWindowSize) {
    AddCamera();
    DrawFrame();
    auto file = std::filesystem::temp_directory_path() / "render-test-frame.png";
    std::string error;
    ASSERT_TRUE(render->WriteLastFrame(file, &error)) << error;
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    EXPECT_EQ(be32(16), width);
    EXPECT_EQ(be32(20), height);
    std::filesystem::remove(file);
}

TEST_F(RenderFramesTest, ScreenshotToAMissingFolderFailsWithAReason) {
    DrawFrame();
    std::string error;
    EXPECT_FALSE(render->WriteLastFrame("/nonexistent-folder/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}
