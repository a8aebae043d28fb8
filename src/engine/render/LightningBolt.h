#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Xorshift.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A jagged bolt of light along its object's y axis, from local y = -1 to
/// y = 1 (where a 2-high cylinder would be), as thick as the object's x
/// scale: a crooked line of bright segments with a side branch and a glow
/// at each bend, drawn anew a few times a second so it crackles. The bends
/// come from a sequence of its own, never from the game's random numbers.
class LightningBolt : public Renderer {
public:
    static constexpr int SEGMENTS = 8;

    Color color{0.94f, 0.99f, 1, 1};
    Color glowColor{0.55f, 0.85f, 1, 0.6f};
    float jag = 0.9f;        ///< how far a bend strays from the straight line, world units
    float crackle = 0.06f;   ///< seconds of game time between new shapes

    static void Describe(Fields<LightningBolt>& f);
    void Collect(FrameDrawList& list) override;

protected:
    std::shared_ptr<Material> MakeMaterial() const override;

private:
    void Reshape();

    float bends_[SEGMENTS + 1][2] = {};  // sideways strays of each joint, in [-1, 1]
    float branch_[3][2] = {};
    double shapedAt_ = -1;
    Xorshift random_{0x1B873593u};
};

}  // namespace engine
