#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Tweener.h"

namespace engine {
class SpriteRenderer;
}

/// A flat disc shadow on the ground under its object. Every frame a ray
/// goes straight down from near the object; the disc lies on the first
/// "Ground" surface it meets and shrinks away over gaps.
class CircleShadow final : public engine::Component {
public:
    static constexpr float MAX_RAYCAST_DISTANCE = 10;
    static constexpr float SHADOW_POSITION_Y_OFFSET = 0.1f;  ///< the disc floats this far above the ground

    static void Describe(engine::Fields<CircleShadow>& f);

    /// The disc's alpha; 0 before the disc first appeared.
    float ShadowAlpha() const;
    /// Changes only the disc's alpha; nothing before the disc first appeared.
    void SetShadowAlpha(float alpha);
    /// Whether the last frame's ray found ground.
    bool HasRaycastHit() const { return hasRaycastHit; }
    engine::GameObject* Shadow() const { return shadow.get(); }

    void OnFrame() override;

private:
    void UpdateShadow();
    engine::SpriteRenderer* ShadowSprite() const;

    engine::TemplateRef shadowTemplate;
    float scaleMultiplier = 1;
    /// Where the ray starts: up in world y, forward and right along the object's own axes.
    engine::Vector3 raycastOriginOffset{0, 1, 0};
    engine::Ref<engine::GameObject> shadow;
    engine::Vector3 initialScale = engine::Vector3::one();
    bool hasRaycastHit = false;
    std::vector<engine::RaycastHit> raycastHits;  ///< kept between frames so the ray allocates nothing
    engine::Tweener shrink;  ///< the disc shrinking away over a gap
};
