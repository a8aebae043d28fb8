/*
 * Casts a ray down each frame and puts a disc on the ground it finds, creating the disc at the
 * first hit. Over a gap a short tween shrinks the disc to nothing, and the next hit cancels that
 * tween and restores the size. The alpha methods reach the disc's sprite through ShadowSprite, so
 * they depend on a hit having created it.
 */
#include "game/player/CircleShadow.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

void CircleShadow::Describe(engine::Fields<CircleShadow>& f) {
    f.Field("shadowTemplate", &CircleShadow::shadowTemplate)
        .Field("scaleMultiplier", &CircleShadow::scaleMultiplier)
        .Field("raycastOriginOffset", &CircleShadow::raycastOriginOffset);
}

using engine::Vector3;

float CircleShadow::ShadowAlpha() const {
    engine::SpriteRenderer* sprite = ShadowSprite();
    return sprite ? sprite->color().a : 0;
}

void CircleShadow::SetShadowAlpha(float alpha) {
    if (engine::SpriteRenderer* sprite = ShadowSprite()) {
        engine::Color c = sprite->color();
        c.a = alpha;
        sprite->SetColor(c);
    }
}

engine::SpriteRenderer* CircleShadow::ShadowSprite() const {
    return shadow ? shadow->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

void CircleShadow::OnFrame() { UpdateShadow(); }

void CircleShadow::UpdateShadow() {
    hasRaycastHit = false;
    const engine::Transform& t = transform();
    // The object's own forward and right axes as world vectors, scale included.
    Vector3 at = t.position();
    Vector3 forward = t.TransformPoint(Vector3::forward()) - at;
    Vector3 right = t.TransformPoint(Vector3::right()) - at;
    // The axes carry the object's scale, so at world scale 2 a z offset of 1 starts the ray 2
    // units ahead. The height offset is not scaled.
    Vector3 origin = at + Vector3::up() * raycastOriginOffset.y + forward * raycastOriginOffset.z +
                     right * raycastOriginOffset.x;

    Vector3 discPoint;
    engine::Physics::RaycastAll(origin, Vector3::down(), MAX_RAYCAST_DISTANCE, raycastHits);
    for (const engine::RaycastHit& hit : raycastHits) {
        // Hits without the tag are skipped, so an object between the player and the ground does
        // not catch the shadow.
        if (hit.gameObject && hit.gameObject->CompareTag("Ground")) {
            discPoint = hit.point + Vector3::up() * SHADOW_POSITION_Y_OFFSET;
            hasRaycastHit = true;
            break;
        }
    }

    if (hasRaycastHit) {
        if (!shadow && shadowTemplate) {
            shadow = shadowTemplate->Instantiate(&transform());
            // Taken once, before the multiplier is applied, so setting the scale every frame does
            // not compound it.
            if (shadow) initialScale = shadow->transform().localScale();
        }
        if (!shadow) return;
        // Must come before the scale is set, or a running shrink would go on pulling the disc
        // towards zero.
        shrink.Kill();
        shadow->transform().SetPosition(discPoint);
        shadow->transform().SetLocalScale(initialScale * scaleMultiplier);
    } else if (shadow && !shrink.IsActive() && shadow->transform().localScale() != Vector3::zero()) {
        shrink = engine::Tween::Scale(shadow->transform(), 0, 0.1f);
    }
}
