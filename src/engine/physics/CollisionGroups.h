#pragma once

namespace engine::collision {

// The groups the physics world puts its Bullet objects in. Benchmarks that
// build a bare Bullet world beside ours use the same ones, so both filter
// the same pairs.
inline constexpr int kStaticSolid = 1;
inline constexpr int kStaticTrigger = 2;
inline constexpr int kDynamicSolid = 4;
inline constexpr int kKinematicSolid = 8;
inline constexpr int kBodyTrigger = 16;

/// Triggers, and only they, are in these groups: a pair with one of them in
/// it never reaches Bullet's narrowphase.
inline constexpr int kTriggerGroups = kStaticTrigger | kBodyTrigger;

/// The groups a member of `group` meets.
constexpr int MaskOf(int group) {
    switch (group) {
        case kStaticSolid: return kDynamicSolid;
        case kStaticTrigger: return kDynamicSolid | kKinematicSolid | kBodyTrigger;
        case kDynamicSolid: return kStaticSolid | kStaticTrigger | kDynamicSolid | kKinematicSolid | kBodyTrigger;
        case kKinematicSolid: return kStaticTrigger | kDynamicSolid | kBodyTrigger;
        case kBodyTrigger: return kStaticTrigger | kDynamicSolid | kKinematicSolid;
        default: return 0;
    }
}

}  // namespace engine::collision
