#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

/// Position, rotation and scale of an object, relative to its parent, and
/// the ordered list of its children. World values are cached: changing a
/// local value marks this transform and everything below it stale, and the
/// next read recomputes them from the parent's cache. Each world value is
/// recomputed on its own when read: most reads want a position alone.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        MarkMoved();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.normalized();
        MarkMoved();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        MarkMoved();
    }
    /// Degrees, each in [0, 360).
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) {
        localRotation_ = Quaternion::Euler(e);
        MarkMoved();
    }

    Vector3 position() const { return World(kOrigin).origin; }
    void SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
    Quaternion rotation() const { return World(kRotation).rotation; }
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    /// World scale, ignoring rotation skew.
    Vector3 lossyScale() const { return World(kScale).scale; }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const { return World(kOrigin | kAxes).Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());

    Transform* parent() const { return parent_; }
    /// Re-parents (null: to the scene root). With worldPositionStays the
    /// world pose is kept, otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// A descendant by a '/'-separated path of names, or null.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& ancestor) const;

    /// The world pose, cached: the local-to-world map as columns (rotation and
    /// scale, then the origin), with the rotation and scale it was built from.
    struct WorldPose {
        Vector3 xAxis{1, 0, 0}, yAxis{0, 1, 0}, zAxis{0, 0, 1}, origin;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
        Vector3 Apply(Vector3 v) const { return origin + xAxis * v.x + yAxis * v.y + zAxis * v.z; }
    };
    const WorldPose& worldPose() const { return World(kAll); }

    /// Moves on whenever the world pose may have changed (this transform's
    /// or an ancestor's local values, or its parent): a watcher that saw the
    /// same count has nothing to take up.
    uint32_t poseVersion() const { return poseVersion_; }
    /// Moves on whenever this transform or an ancestor changes parent.
    uint32_t parentVersion() const { return parentVersion_; }

private:
    friend class GameObject;
    friend class Scene;

    /// The world values asked for, refreshed from the parent's when stale.
    /// The axes cost most and are refreshed only when asked for; the other
    /// parts go together.
    enum Part : uint8_t { kOrigin = 1, kAxes = 2, kRotation = 4, kScale = 8, kAll = 15 };
    const WorldPose& World(uint8_t parts) const {
        if (stale_ & parts) Recompute(stale_ & (parts | kOrigin | kRotation | kScale));
        return world_;
    }
    void Recompute(uint8_t parts) const;
    /// Wholly stale below a wholly stale transform always holds (reading a
    /// child's value refreshes what it needs of its ancestors first), so
    /// marking stops at one already wholly stale.
    void MarkMoved() {
        if (stale_ == kAll) return;
        stale_ = kAll;
        ++poseVersion_;
        for (Transform* c : children_) c->MarkMoved();
    }
    void MarkReparented();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    mutable WorldPose world_;
    mutable uint8_t stale_ = kAll;  // the parts of world_ out of date
    uint32_t poseVersion_ = 0;
    uint32_t parentVersion_ = 0;
    Transform* parent_ = nullptr;  // owned by the scene; cleared before removal
    std::vector<Transform*> children_;
};

}  // namespace engine
