/*
 * Runs short-lived sparks, glows, debris, rings and labels without a game object for each. Calls
 * such as Sparks or Label append to one of four capped lists, and a full list drops the newcomer.
 * OnFrame moves the entries, lets rings and labels track an object and removes expired ones;
 * Collect draws quads and boxes as instanced batches and labels as text on the canvas. Sizes and
 * fades are not stored but derived in Collect from age over lifetime.
 */
#include "engine/render/Effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

constexpr float DEBRIS_LIFETIME = 0.9f;
constexpr float BOUNCE = 0.35f;    // the share of its fall speed a piece keeps when it lands
constexpr float LABEL_RISE = 0.08f;  // screen heights a label climbs over its life
constexpr float RING_HEIGHT = 0.03f;  // above the ground, under the shadows' polygon offset

// Removes an entry in the same frame its age reaches its lifetime, so the ratio k that Collect
// computes stays below 1 for what is left.
template <class T>
void Age(std::vector<T>& items, float dt) {
    for (auto& item : items) item.age += dt;
    std::erase_if(items, [](const T& item) { return item.age >= item.lifetime; });
}

}  // namespace

void Effects::Describe(Fields<Effects>& f) {
    f.Field("groundHeight", &Effects::groundHeight).Field("gravity", &Effects::gravity);
}

std::shared_ptr<Material> Effects::MakeMaterial() const {
    auto m = std::make_shared<Material>();
    m->shading = Shading::Billboard;
    m->blend = Blend::Additive;
    m->texture = Texture::SoftCircle();
    return m;
}

void Effects::OnCreate() {
    Renderer::OnCreate();
    current_ = this;  // a new level's effects take over before the old level goes
}

void Effects::OnDestroy() {
    Renderer::OnDestroy();
    // A newer instance may have taken over by now, and its pointer must survive the end of this
    // one.
    if (current_ == this) current_ = nullptr;
}

// Picks a height evenly from -1 to 1, then an angle around the vertical axis, which spreads the
// directions evenly over the sphere; a height of 0.6 leaves a horizontal radius of 0.8.
Vector3 Effects::RandomDirection(bool upwards) {
    float z = random_.Next01() * 2 - 1;
    float angle = random_.Next01() * 2 * Mathf::PI;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vector3 dir{r * std::cos(angle), z, r * std::sin(angle)};
    if (upwards) dir.y = std::fabs(dir.y);
    return dir;
}

void Effects::Sparks(Vector3 at, Color color, int count, float speed, float size, float lifetime) {
    for (int i = 0; i < count && int(dots_.size()) < MAX_DOTS; ++i) {
        // A speed of 5 gives 2 to 5 in a random direction, plus 1.5 upwards from the next line.
        Vector3 velocity = RandomDirection(false) * (speed * (0.4f + 0.6f * random_.Next01()));
        velocity.y += speed * 0.3f;  // sparks leap a little before they fall
        dots_.push_back({at, velocity, color, size, 0, lifetime * (0.6f + 0.4f * random_.Next01()), false});
    }
}

void Effects::Glow(Vector3 at, Color color, float size, float lifetime) {
    if (int(dots_.size()) < MAX_DOTS) dots_.push_back({at, Vector3::zero(), color, size, 0, lifetime, true});
}

void Effects::Debris(Vector3 at, Color color, int count, float speed, float size) {
    for (int i = 0; i < count && int(debris_.size()) < MAX_DEBRIS; ++i) {
        Vector3 velocity = RandomDirection(true) * (speed * (0.5f + 0.5f * random_.Next01()));
        velocity.y += speed * 0.5f;
        float scale = size * (0.6f + 0.6f * random_.Next01());
        // Pieces start at a random angle, spin 360 to 900 degrees a second and live 0.72 to 1.08
        // seconds, so those of one burst do not vanish together.
        debris_.push_back({at, velocity, RandomDirection(false), color, scale, random_.Next01() * 360,
                           360 + 540 * random_.Next01(), 0, DEBRIS_LIFETIME * (0.8f + 0.4f * random_.Next01())});
    }
}

// With follow set, OnFrame replaces the centre with the object's position; the height of either is
// ignored, as Collect draws at groundHeight.
void Effects::Ring(Vector3 at, Color color, float radius, float lifetime, GameObject* follow) {
    if (int(rings_.size()) < MAX_RINGS) rings_.push_back({at, Ref<GameObject>(follow), color, radius, 0, lifetime});
}

void Effects::Label(Vector3 at, std::string text, Color color, float height, float lifetime, GameObject* follow) {
    if (int(labels_.size()) >= MAX_LABELS) return;
    // The offset is in world axes, so it does not turn with the object: a label placed at height 3
    // over an object at 1 stays 2 above it.
    Vector3 offset = follow ? at - follow->transform().position() : Vector3::zero();
    labels_.push_back({at, offset, Ref<GameObject>(follow), std::move(text), color, height, 0, lifetime});
}

void Effects::Clear() {
    dots_.clear();
    debris_.clear();
    rings_.clear();
    labels_.clear();
}

int Effects::liveCount() const {
    return static_cast<int>(dots_.size() + debris_.size() + rings_.size() + labels_.size());
}

void Effects::OnFrame() {
    const float dt = Time::deltaTime();
    // While time stands still nothing moves, ages or follows.
    if (dt <= 0) return;
    for (Dot& d : dots_) {
        d.velocity.y -= gravity * 0.5f * dt;  // sparks are light
        d.position += d.velocity * dt;
    }
    for (Piece& p : debris_) {
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        const float floor = groundHeight + p.size * 0.5f;
        if (p.position.y < floor) {
            p.position.y = floor;
            // A piece landing at 10 downwards leaves at 3.5 upwards, with 60% of its sideways
            // speed.
            p.velocity = {p.velocity.x * 0.6f, std::fabs(p.velocity.y) * BOUNCE, p.velocity.z * 0.6f};
            p.spin *= 0.5f;
        }
    }
    for (Spread& r : rings_)
        if (r.follow) r.centre = r.follow->transform().position();
    for (Rising& l : labels_)
        if (l.follow) l.anchor = l.follow->transform().position() + l.offset;
    Age(dots_, dt);
    Age(debris_, dt);
    Age(rings_, dt);
    Age(labels_, dt);
}

void Effects::Collect(FrameDrawList& list) {
    const Material& m = *sharedMaterial();
    if (!dots_.empty()) {
        // Shading and blend are fixed here and only the texture comes from the material, so
        // changing those two in MakeMaterial does not affect the dots.
        auto& batch = list.Batch(Mesh::Get(Mesh::Primitive::Quad), m.texture, Shading::Billboard, Blend::Additive);
        for (const Dot& d : dots_) {
            float k = d.age / d.lifetime;
            // Glows grow from 0.7 towards 1.2 of their size, while sparks shrink towards 0.4.
            float size = d.swells ? d.size * (0.7f + 0.5f * k) : d.size * (1 - 0.6f * k);
            if (!list.InView(d.position, size)) continue;
            Color c = d.color;
            // Halfway through its life a glow is down to a quarter of its alpha, while a spark
            // still has three quarters.
            c.a *= d.swells ? (1 - k) * (1 - k) : 1 - k * k;
            FrameDrawList::Append(batch, Matrix4x4::TRS(d.position, Quaternion::identity(), {size, size, size}), c);
        }
    }
    if (!debris_.empty()) {
        auto& batch = list.Batch(Mesh::Get(Mesh::Primitive::Box), nullptr, Shading::Lit, Blend::Opaque);
        for (const Piece& p : debris_) {
            // Pieces shrink away over the last third of their life.
            float k = p.age / p.lifetime;
            // Opaque pieces cannot fade, so their size ends them: full until k is 2/3, then 0.3 of
            // it at 0.9.
            float size = p.size * Mathf::Clamp01((1 - k) * 3);
            if (size <= 0 || !list.InView(p.position, size)) continue;
            const Quaternion turn = Quaternion::AngleAxis(p.angle, p.spinAxis);
            FrameDrawList::Append(batch, Matrix4x4::TRS(p.position, turn, {size, size, size}), p.color);
        }
    }
    if (!rings_.empty()) {
        auto& batch = list.Batch(Mesh::Get(Mesh::Primitive::Quad), Texture::Ring(), Shading::Unlit, Blend::Additive);
        const Quaternion flat = Quaternion::AngleAxis(90, Vector3::right());
        for (const Spread& r : rings_) {
            float k = r.age / r.lifetime;
            // Opens fast and slows down: a ring starts at a quarter of its full diameter and has
            // reached about 0.81 of it halfway.
            float diameter = 2 * r.radius * (0.25f + 0.75f * (1 - (1 - k) * (1 - k)));
            Vector3 at{r.centre.x, groundHeight + RING_HEIGHT, r.centre.z};
            if (!list.InView(at, diameter)) continue;
            Color c = r.color;
            c.a *= 1 - k;
            FrameDrawList::Append(batch, Matrix4x4::TRS(at, flat, {diameter, diameter, 1}), c);
        }
    }
    CollectLabels(list);
}

void Effects::CollectLabels(FrameDrawList& list) const {
    const FontAtlas* font = labels_.empty() || !list.hasCamera() ? nullptr : Fonts::Default();
    if (!font) return;
    const CameraState& cam = list.camera();
    const Matrix4x4 viewProjection = cam.projection * cam.view;
    const float width = float(Screen::width()), height = float(Screen::height());
    for (const Rising& l : labels_) {
        // Has to come before the perspective divide, which would mirror such a point onto the
        // screen.
        if (viewProjection.ClipW(l.anchor) <= 0) continue;  // behind the eye
        float k = l.age / l.lifetime;
        Vector3 ndc = viewProjection.MultiplyPoint(l.anchor);
        // Pops up a size too big, settles, climbs and fades over its last half.
        float pop = 1 + 0.35f * Mathf::Clamp01(1 - k * 8);
        float px = l.height * height * pop;
        TextStyle style;
        style.fontSize = px * FontAtlas::BAKED_EM_SIZE / font->lineHeight();
        style.wrap = false;
        // Kept whole on the screen, however near its edge the point is.
        const float reach = std::min(TextLayout::Measure(*font, l.text, style.fontSize) * 0.5f + px * 0.2f, width * 0.5f);
        // Only x is clamped. On a screen 800 wide, text 300 wide and 50 high has a reach of 160,
        // which keeps the centre between 160 and 640. Capping reach at half the screen keeps the
        // clamp's bounds in order and centres text that is too wide.
        Vector2 centre{Mathf::Clamp((ndc.x + 1) * 0.5f * width, reach, width - reach),
                       (ndc.y + 1) * 0.5f * height + LABEL_RISE * height * k};
        float alpha = l.color.a * Mathf::Clamp01((1 - k) * 2);
        Vector2 half{width, px};
        TextStyle outline = style;
        outline.color = {0.05f, 0.05f, 0.1f, 0.8f * alpha};
        const float o = std::max(1.5f, px * 0.06f);
        for (Vector2 offset : {Vector2{o, 0}, Vector2{-o, 0}, Vector2{0, o}, Vector2{0, -o}, Vector2{o, -o}})
            TextLayout::Draw(list.canvas(), *font, l.text, centre - half + offset,
                             centre + half + offset, outline, {});
        // The fill comes last because the canvas paints in order and it has to cover the outline
        // copies.
        style.color = {l.color.r, l.color.g, l.color.b, alpha};
        TextLayout::Draw(list.canvas(), *font, l.text, centre - half, centre + half,
                         style, {});
    }
}

}  // namespace engine
