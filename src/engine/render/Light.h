#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/FrameDrawList.h"

namespace engine {

/// The scene's directional light, shining along its object's forward axis,
/// and the ambient light that fills the shadows. Without one, a soft light
/// from above and in front is used.
class Light : public Component {
public:
    Color color{1, 0.97f, 0.92f, 1};
    float intensity = 1;
    Color ambientColor{0.55f, 0.58f, 0.65f, 1};

    static void Describe(Fields<Light>& f);
    /// The first enabled light, or null.
    static Light* main();
    /// Fills the light part of a frame's lighting.
    void Apply(LightingState& lighting) const;

    void OnCreate() override;
    void OnDestroy() override;
    ~Light() override;

private:
    static inline std::vector<Light*> all_;
};

}  // namespace engine
