/*
 * Records where the object has been and draws those points as a ribbon facing the camera.
 * Recording happens inside Collect, so the trail grows and expires only when Collect runs.
 * `points_` carries the history between calls, while `ribbon_` is rebuilt from it each time and
 * kept as a member to reuse its storage.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/FieldReaders.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void TrailRenderer::Describe(Fields<TrailRenderer>& f) {
    f.Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("color", &TrailRenderer::color)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance);
}

std::shared_ptr<Material> TrailRenderer::MakeMaterial() const {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->shading = Shading::Unlit;
    m->blend = Blend::Alpha;
    return m;
}

void TrailRenderer::Collect(FrameDrawList& list) {
    const double now = Time::time();
    const Vector3 head = transform().position();
    // Leaving here also keeps the age division below from dividing by zero.
    if (time <= 0) {
        points_.clear();
        return;
    }
    std::erase_if(points_, [&](const Point& p) { return now - p.born >= time; });
    // Expired points go first; if none is left, the head is recorded, so `points_.back()` is valid
    // from here on.
    if (points_.empty() || Vector3::Distance(points_.back().position, head) >= minVertexDistance)
        points_.push_back({head, now});

    // The ribbon runs from the oldest point to the object's current position,
    // turned to face the camera along its length.
    ribbon_.clear();
    for (const Point& p : points_) ribbon_.push_back({p.position, float((now - p.born) / time)});
    // Joins the ribbon to the object between recorded points. A head that has barely moved is left
    // out, since a segment of almost no length has no usable direction.
    if (Vector3::Distance(points_.back().position, head) > 1e-4f) ribbon_.push_back({head, 0});
    const size_t n = ribbon_.size();
    if (n < 2) return;
    // A sphere around the ribbon's points, widened by the stroke, for culling.
    Vector3 lo = head, hi = head;
    for (const RibbonPoint& p : ribbon_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y), std::min(lo.z, p.position.z)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y), std::max(hi.z, p.position.z)};
    }
    const float reach = std::max(startWidth, endWidth);
    // Recording is already done, so a trail out of view still keeps its history current.
    if (!list.InView((lo + hi) * 0.5f, Vector3::Distance(lo, hi) * 0.5f + reach)) return;
    const Color c = sharedMaterial()->color;
    const Vector3 eye = list.camera().position;
    TrailVertex previous[2];
    for (size_t i = 0; i < n; ++i) {
        Vector3 p = ribbon_[i].position;
        // The last point has no successor and reuses the direction of the segment before it; the
        // check for n < 2 guarantees one exists.
        Vector3 along = (i + 1 < n ? ribbon_[i + 1].position - p : p - ribbon_[i - 1].position).normalized();
        Vector3 side = Vector3::Cross(along, eye - p).normalized();
        float k = Mathf::Clamp01(ribbon_[i].age);
        // With the default widths and time, a point 0.1 s old has k = 0.4: the ribbon is 0.15 wide
        // there and has 60% of the material's alpha.
        float half = Mathf::Lerp(startWidth, endWidth, k) * 0.5f;
        Color tint{c.r, c.g, c.b, c.a * (1 - k)};
        TrailVertex left{p - side * half, tint}, right{p + side * half, tint};
        if (i > 0) {
            list.AddTrailTriangle(previous[0], previous[1], right);
            list.AddTrailTriangle(previous[0], right, left);
        }
        previous[0] = left;
        previous[1] = right;
    }
}

}  // namespace engine
