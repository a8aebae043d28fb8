// The CPU side of rendering: what the scene puts into a frame's draw list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Fonts.h"
#include "engine/render/FrameDrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Fills a scene with renderers and builds its draw list without opening a window. The engine owns
// the render system, and the pointer kept here is borrowed from it.
class DrawListTest : public ::testing::Test {
protected:
    // The null stands where a window would go. Building the list needs none, so these tests also
    // run on machines without a display.
    void SetUp() override { render = &engine.AddSystem<RenderSystem>(nullptr); }
    MeshRenderer* AddMesh(Mesh::Primitive mesh, Vector3 position, Color color = Color::white()) {
        auto* r = GameObject::Create("Mesh")->AddComponent<MeshRenderer>();
        r->transform().SetPosition(position);
        r->mesh = mesh;
        r->material().color = color;
        return r;
    }
    // The list comes back by reference, so the tests read what they need from it before building
    // again.
    const FrameDrawList& Build() { return render->BuildDrawList(); }

    Engine engine;
    RenderSystem* render = nullptr;
};

// Batches without instances may remain in the list, so its plain batch count would not tell how
// many are drawn. Each comparison adds 0 or 1.
size_t NonEmptyBatches(const FrameDrawList& list) {
    size_t n = 0;
    for (const auto& b : list.batches()) n += !b.instances.empty();
    return n;
}

}  // namespace

// The 30 spheres differ only in colour and share one batch. The opaque box and the alpha box share
// a mesh but not a blend mode, so they take one each: 3 batches for 32 instances.
TEST_F(DrawListTest, BatchesByMeshAndMaterialKindNotByColour) {
    GameObject::Create("Cam")->AddComponent<Camera>();
    for (int i = 0; i < 30; ++i) AddMesh(Mesh::Primitive::Sphere, {0, 0, 10.0f + i}, Color::HSVToRGB(i / 30.0f, 1, 1));
    AddMesh(Mesh::Primitive::Box, {0, 0, 10});
    AddMesh(Mesh::Primitive::Box, {1, 0, 10})->material().blend = Blend::Alpha;
    const FrameDrawList& list = Build();
    EXPECT_EQ(NonEmptyBatches(list), 3u);
    EXPECT_EQ(list.InstanceCount(), 32u);
    EXPECT_EQ(list.DrawCallCount(), 3);
}

// Two instances are left at the end: the first box and the ground plane.
TEST_F(DrawListTest, OnlyVisibleEnabledRenderersOfActiveObjectsAreListed) {
    GameObject::Create("Cam")->AddComponent<Camera>();
    AddMesh(Mesh::Primitive::Box, {0, 0, 10});
    AddMesh(Mesh::Primitive::Box, {0, 0, -10});   // behind the camera
    AddMesh(Mesh::Primitive::Box, {500, 0, 10});  // far off to the side
    AddMesh(Mesh::Primitive::Box, {0, 0, 2000});  // beyond the far plane
    AddMesh(Mesh::Primitive::Box, {0, 0, 12})->SetEnabled(false);
    AddMesh(Mesh::Primitive::Box, {0, 0, 14})->gameObject().SetActive(false);
    auto* parent = GameObject::Create("Hidden parent");
    parent->SetActive(false);
    // The child is active itself and stands in plain view, so only its parent's state can keep it
    // out.
    GameObject::Create("Child", &parent->transform())->AddComponent<MeshRenderer>()->transform().SetPosition({0, 0, 8});
    // A big plane whose centre is out of view still reaches into it.
    auto* ground = AddMesh(Mesh::Primitive::Plane, {0, -1, -20});
    // The plane's bounding radius of about 7.07 grows tenfold to 70.7. Its centre is 20 behind the
    // camera, so a test of the centre alone would wrongly drop it.
    ground->transform().SetLocalScale({10, 1, 10});
    EXPECT_EQ(Build().InstanceCount(), 2u);
}

// The box stands where a camera at the origin would see it, so the empty list is due to the
// missing camera and not to culling.
TEST_F(DrawListTest, NothingInTheWorldIsListedWithoutACamera) {
    AddMesh(Mesh::Primitive::Box, {0, 0, 10});
    const FrameDrawList& list = Build();
    EXPECT_FALSE(list.hasCamera());
    EXPECT_EQ(list.InstanceCount(), 0u);
}

// The child's local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by the parent
// to (3, 0, 10).
TEST_F(DrawListTest, InstanceCarriesTheWorldMatrixOfTheHierarchy) {
    GameObject::Create("Cam")->AddComponent<Camera>();
    auto* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({1, 0, 10});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("Child", &parent->transform())->AddComponent<MeshRenderer>();
    child->transform().SetLocalPosition({0, 0, 1});
    const FrameDrawList& list = Build();
    ASSERT_EQ(list.InstanceCount(), 1u);
    // The assertion above guarantees one instance, so the loop is sure to set this pointer before
    // it is read.
    const InstanceData* d = nullptr;
    for (const auto& b : list.batches())
        if (!b.instances.empty()) d = &b.instances[0];
    Vector3 expected = child->transform().position();  // (3, 0, 10): +z turned to +x, doubled
    // The matrix is stored column by column, so elements 12 to 14 hold the translation.
    EXPECT_NEAR(d->model[12], expected.x, 1e-4f);
    EXPECT_NEAR(d->model[13], expected.y, 1e-4f);
    EXPECT_NEAR(d->model[14], expected.z, 1e-4f);
    EXPECT_NEAR(expected.x, 3, 1e-4f);
}

// The sharedMaterial() accessor reads the common object, while material() gives the renderer a
// copy of its own to change. Code that means to recolour one renderer must use material(), and an
// edit through the shared pointer reaches each renderer still holding it.
TEST_F(DrawListTest, MaterialCopiesStayOnTheirRenderer) {
    GameObject::Create("Cam")->AddComponent<Camera>();
    MeshRenderer* a = AddMesh(Mesh::Primitive::Box, {-1, 0, 10});
    MeshRenderer* b = AddMesh(Mesh::Primitive::Box, {1, 0, 10});
    auto shared = std::make_shared<Material>();
    shared->color = Color::green();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    shared->color = Color::blue();  // shows on both
    EXPECT_EQ(a->sharedMaterial()->color, Color::blue());
    EXPECT_EQ(b->sharedMaterial()->color, Color::blue());
    a->material().color = Color::red();  // a gets its own copy first
    EXPECT_EQ(a->sharedMaterial()->color, Color::red());
    // The copy must leave both the other renderer and the original pointer untouched.
    EXPECT_EQ(b->sharedMaterial()->color, Color::blue());
    EXPECT_EQ(shared->color, Color::blue());
    EXPECT_EQ(NonEmptyBatches(Build()), 1u) << "colour copies still share one draw";
}

TEST_F(DrawListTest, CharacterFigureAndSpriteShowTheirColour) {
    GameObject::Create("Cam")->AddComponent<Camera>();
    auto* figure = GameObject::Create("Figure")->AddComponent<SkinnedMeshRenderer>();
    figure->transform().SetPosition({0, -1, 8});
    figure->material().color = Color::red();
    auto* sprite = GameObject::Create("Shadow")->AddComponent<SpriteRenderer>();
    sprite->transform().SetPosition({0, -1, 8});
    sprite->SetColor({0, 0, 0, 0.4f});
    const FrameDrawList& list = Build();
    // The figure and the sprite end up in different batches, and other instances may sit beside
    // them, so the flags gather a match from anywhere in the list.
    bool bodyRed = false, shadow = false;
    for (const auto& b : list.batches())
        for (const auto& d : b.instances) {
            // Comparing exactly is deliberate: the colour has to arrive in the instance unchanged,
            // before any lighting is applied to it.
            bodyRed |= b.key.shading == Shading::Lit && d.color[0] == 1 && d.color[1] == 0;
            shadow |= b.key.shading == Shading::Unlit && b.key.blend == Blend::Alpha && d.color[3] == 0.4f;
        }
    EXPECT_TRUE(bodyRed);
    EXPECT_TRUE(shadow);
    // The sprite stays enabled and is dropped for its zero alpha alone, while the figure keeps its
    // colour and is dropped for being disabled.
    sprite->SetColor({0, 0, 0, 0});
    figure->SetEnabled(false);
    EXPECT_EQ(Build().InstanceCount(), 0u) << "a clear sprite and a disabled figure draw nothing";
}

// Quads join only the run directly before them, because a canvas is painted in order and
// regrouping would change what covers what. The white texture therefore appears in two runs, on
// either side of the other one. Four visible quads of 6 vertices make 24, and the first run holds
// two of them, 12.
TEST(CanvasDrawListTest, QuadsWithTheSameTextureJoinOneRun) {
    CanvasDrawList canvas;
    auto other = std::make_shared<Texture>(Image(2, 2, Color::white()));
    canvas.AddRect(Texture::White(), {0, 0}, {10, 10}, {0, 0}, {1, 1}, Color::white());
    canvas.AddRect(Texture::White(), {10, 0}, {20, 10}, {0, 0}, {1, 1}, Color::red());
    canvas.AddRect(other, {0, 10}, {10, 20}, {0, 0}, {1, 1}, Color::white());
    canvas.AddRect(Texture::White(), {0, 20}, {10, 30}, {0, 0}, {1, 1}, Color::white());
    canvas.AddRect(Texture::White(), {0, 30}, {10, 40}, {0, 0}, {1, 1}, Color::clear());  // invisible: skipped
    ASSERT_EQ(canvas.runs().size(), 3u);
    EXPECT_EQ(canvas.runs()[0].vertexCount, 12u);
    EXPECT_EQ(canvas.vertices().size(), 24u);
}

// Shapes and text are painted in turn, which would break the canvas into many runs if they used
// different textures. A single run shows that the shapes are taken from the font's atlas as well.
TEST(CanvasRendererTest, WholeCanvasDrawsFromTheFontTexture) {
    const FontAtlas* font = Fonts::Default();
    if (!font) GTEST_SKIP() << "no DejaVu font installed";
    CanvasDrawList canvas;
    ui::CanvasDrawItem item;
    item.rect = {{100, 100}, {400, 300}};
    item.color = Color::white();
    for (ui::SpriteShape shape : {ui::SpriteShape::Solid, ui::SpriteShape::RoundedRect, ui::SpriteShape::Circle,
                                  ui::SpriteShape::SoftDisc, ui::SpriteShape::Bar, ui::SpriteShape::Vignette,
                                  ui::SpriteShape::Bolt,
                                  ui::SpriteShape::Burst}) {
        item.shape = shape;
        CanvasRenderer::PaintItem(canvas, item, font);
        // The label is a copy of the item, so it keeps the same rectangle and colour and only the
        // text fields need setting.
        ui::CanvasDrawItem label = item;
        label.kind = ui::CanvasDrawItem::Kind::Text;
        label.text = "LEVEL 3";
        label.fontSize = 40;
        CanvasRenderer::PaintItem(canvas, label, font);
    }
    ASSERT_EQ(canvas.runs().size(), 1u);
    EXPECT_EQ(canvas.runs()[0].texture, font->texture());
    // A rounded rectangle is nine pieces: its corners keep their shape.
    CanvasDrawList rounded;
    item.shape = ui::SpriteShape::RoundedRect;
    CanvasRenderer::PaintItem(rounded, item, font);
    // Each piece is a quad of two triangles, 6 vertices, so nine pieces make 54.
    EXPECT_EQ(rounded.vertices().size(), 9u * 6);
}

namespace {
// Relative luminance and contrast ratio as the web's accessibility rules count them.
float Luminance(Color c) {
    // Undoes the screen's gamma curve, with a straight line near black and a power curve above it,
    // so that the channels can be added as amounts of light.
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
// The order of the colours does not matter, since the lighter one goes on top. The 0.05 keeps the
// divisor above zero: white against black gives 1.05 / 0.05 = 21, and equal colours give 1.
float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
}  // namespace

TEST(CanvasRendererTest, LightTextIsOutlinedDarkEnoughToReadOnAnyGround) {
    const FontAtlas* font = Fonts::Default();
    if (!font) GTEST_SKIP() << "no DejaVu font installed";
    ui::CanvasDrawItem label;
    label.kind = ui::CanvasDrawItem::Kind::Text;
    label.rect = {{0, 0}, {400, 100}};
    // Two letters with visible shapes, which the vertex counts below depend on.
    label.text = "AB";
    label.fontSize = 40;
    // The overlay's light colours: white, the title's gold, the results' green and red, the XP cyan.
    for (Color light : {Color::white(), Color(1, 0.835f, 0.29f, 1), Color(0.24f, 0.86f, 0.52f, 1),
                        Color(1, 0.36f, 0.37f, 1), Color(0.31f, 0.89f, 1, 1)}) {
        // The outline colour is meaningful only for text that gets one, so the test stops here if
        // this fails.
        ASSERT_TRUE(CanvasRenderer::NeedsOutline(light));
        EXPECT_GE(Contrast(light, CanvasRenderer::OutlineColor(light)), 4.5f);
        // A new list for each colour keeps the vertices from adding up across the loop.
        CanvasDrawList list;
        label.color = light;
        CanvasRenderer::PaintItem(list, label, font);
        // Two glyphs, each drawn once more for every step around the outline.
        EXPECT_EQ(list.vertices().size(), 2u * 6 * (CanvasRenderer::OUTLINE_STEPS + 1));
    }
    // Dark text on the cards' white plates is drawn once.
    CanvasDrawList dark;
    // Without an outline the two glyphs take a single quad each, 12 vertices in all.
    label.color = Color(0.12f, 0.16f, 0.23f, 1);
    EXPECT_FALSE(CanvasRenderer::NeedsOutline(label.color));
    CanvasRenderer::PaintItem(dark, label, font);
    EXPECT_EQ(dark.vertices().size(), 2u * 6);
}
