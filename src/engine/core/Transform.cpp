/*
 * Derives world poses from local values down the parent chain and edits the hierarchy those poses
 * depend on. A stale read pulls the needed parts from the parent first, so refreshes run from the
 * topmost stale ancestor downward. World setters work the other way, turning a world value into a
 * local one through the parent. Parent links and child lists mirror each other, so both must
 * change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// A zero divisor gives 0 instead of infinity: (6, 4, 5) by (2, 0, 1) is (3, 0, 5). An axis
// flattened to zero scale therefore maps back to 0.
Vector3 DivideSafe(Vector3 a, Vector3 b) {
    auto div = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

void Transform::Recompute(uint8_t parts) const {
    // What each part needs of the parent's: a point maps through its axes.
    const uint8_t fromParent = parts & kOrigin ? parts | kAxes : parts;
    const WorldPose* p = parent_ ? &parent_->World(fromParent) : nullptr;
    if (parts & kAxes) {
        const Vector3 x = localRotation_ * Vector3{localScale_.x, 0, 0};
        const Vector3 y = localRotation_ * Vector3{0, localScale_.y, 0};
        const Vector3 z = localRotation_ * Vector3{0, 0, localScale_.z};
        if (p) {
            world_.xAxis = p->xAxis * x.x + p->yAxis * x.y + p->zAxis * x.z;
            world_.yAxis = p->xAxis * y.x + p->yAxis * y.y + p->zAxis * y.z;
            world_.zAxis = p->xAxis * z.x + p->yAxis * z.y + p->zAxis * z.z;
        } else {
            world_.xAxis = x;
            world_.yAxis = y;
            world_.zAxis = z;
        }
    }
    if (parts & kOrigin) world_.origin = p ? p->Apply(localPosition_) : localPosition_;
    if (parts & kRotation) world_.rotation = p ? p->rotation * localRotation_ : localRotation_;
    if (parts & kScale) world_.scale = p ? Vector3::Scale(p->scale, localScale_) : localScale_;
    // Clears just the parts refreshed here; the others stay stale until they are read.
    stale_ &= static_cast<uint8_t>(~parts);
}

// Unlike MarkMoved this never stops early, since every descendant's count must move on, stale or
// not.
void Transform::MarkReparented() {
    ++parentVersion_;
    for (Transform* c : children_) c->MarkReparented();
}

// The recursion undoes the outermost ancestor first, then each level's position, rotation and
// scale. Without parent or rotation, at x = 1 with scale 2, world x = 5 gives (5 - 1) / 2 = 2.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return DivideSafe(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

void Transform::SetRotation(Quaternion q) { SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q); }

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    Vector3 dir = worldPoint - position();
    if (dir.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the walks up the parents and down the children endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Debug::LogError("Cannot parent '" + gameObject().name() + "' under its own descendant");
        return;
    }
    // Read before the links change, because afterwards these would be computed from the new
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkReparented();
    MarkMoved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        SetLocalScale(parent_ ? DivideSafe(worldScale, parent_->lossyScale()) : worldScale);
    }
    gameObject().RefreshActiveInHierarchy();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform child out of bounds: " + std::to_string(index) + " of '" +
                        gameObject().name() + "'");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// An empty path gives this transform itself. Among children of the same name the first wins, with
// no return to later ones if the rest of the path fails below it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : t->children_)
            if (c->gameObject().name() == name) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    // Clamped after the removal, so the index is the final place: among three siblings, 5 becomes
    // 2, the last.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
