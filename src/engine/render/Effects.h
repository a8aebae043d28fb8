#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/core/Xorshift.h"
#include "engine/render/Renderer.h"

namespace engine {

class GameObject;

/// Short-lived effects drawn without objects of their own, so a crowd of
/// hits and deaths costs neither objects nor draw calls: sparks and glows
/// (glowing dots, batched with the additive particles), debris (small lit
/// cubes that tumble and bounce on the ground, batched with every box),
/// rings (spreading flat on the ground) and labels (text that rises over
/// a point of the world, drawn under the canvas). Effects play on the
/// game's scaled time and draw from a random sequence of their own, so they
/// never shift the game's seeded numbers.
///
/// The latest one created is `current()`; games put one in each level.
class Effects : public Renderer {
public:
    static constexpr int MAX_DOTS = 2048;
    static constexpr int MAX_DEBRIS = 512;
    static constexpr int MAX_RINGS = 32;
    static constexpr int MAX_LABELS = 64;

    float groundHeight = 0;  ///< where debris lands and rings spread
    float gravity = 18;      ///< what pulls sparks and debris down, units/s²

    static void Describe(Fields<Effects>& f);
    static Effects* current() { return current_; }

    /// `count` glowing dots flying out of `at` up to `speed` units/s.
    void Sparks(Vector3 at, Color color, int count, float speed, float size, float lifetime);
    /// One glowing dot that swells a little and fades: a flash of light.
    void Glow(Vector3 at, Color color, float size, float lifetime);
    /// `count` cubes of `size` thrown up and out of `at`.
    void Debris(Vector3 at, Color color, int count, float speed, float size);
    /// A ring on the ground under `at` that spreads to `radius` and fades;
    /// it keeps under `follow` while that object lives.
    void Ring(Vector3 at, Color color, float radius, float lifetime, GameObject* follow = nullptr);
    /// Text rising over `at` (over `follow` while it lives), `height` a
    /// share of the screen's height, with a dark outline.
    void Label(Vector3 at, std::string text, Color color, float height, float lifetime, GameObject* follow = nullptr);
    /// Drops every live effect.
    void Clear();
    int liveCount() const;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void Collect(FrameDrawList& list) override;

protected:
    std::shared_ptr<Material> MakeMaterial() const override;

private:
    struct Dot {
        Vector3 position, velocity;
        Color color;
        float size, age, lifetime;
        bool swells;  // a glow grows; a spark shrinks
    };
    struct Piece {
        Vector3 position, velocity, spinAxis;
        Color color;
        float size, angle, spin, age, lifetime;
    };
    struct Spread {
        Vector3 centre;
        Ref<GameObject> follow;
        Color color;
        float radius, age, lifetime;
    };
    struct Rising {
        Vector3 anchor, offset;  // the offset from what it follows
        Ref<GameObject> follow;
        std::string text;
        Color color;
        float height, age, lifetime;
    };

    Vector3 RandomDirection(bool upwards);
    void CollectLabels(FrameDrawList& list) const;

    std::vector<Dot> dots_;
    std::vector<Piece> debris_;
    std::vector<Spread> rings_;
    std::vector<Rising> labels_;
    Xorshift random_{0x2545F491u};
    static inline Effects* current_ = nullptr;
};

}  // namespace engine
