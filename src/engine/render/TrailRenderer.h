#pragma once

#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A fading ribbon behind a moving object (projectiles). Points older than
/// `time` scaled seconds drop off; setting `time` to 0 clears the trail.
class TrailRenderer : public Renderer {
public:
    float time = 0.25f;              ///< seconds a point stays
    float startWidth = 0.25f;        ///< metres, at the object
    float endWidth = 0;              ///< metres, at the tail
    Color color = Color::white();    ///< at the object; the tail fades to clear
    float minVertexDistance = 0.2f;  ///< metres between recorded points

    static void Describe(Fields<TrailRenderer>& f);
    void Clear() { points_.clear(); }
    int pointCount() const { return static_cast<int>(points_.size()); }

    void Collect(FrameDrawList& list) override;

protected:
    std::shared_ptr<Material> MakeMaterial() const override;

private:
    struct Point {
        Vector3 position;
        double born;
    };
    struct RibbonPoint {
        Vector3 position;
        float age;  // 0 at the object, 1 at the end of the trail's time
    };
    std::vector<Point> points_;  // oldest first
    std::vector<RibbonPoint> ribbon_;
};

}  // namespace engine
