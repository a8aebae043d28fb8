#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Matrix4x4.h"

namespace engine {

/// The eye of a frame.
struct CameraState {
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 position;
    Vector3 right = Vector3::right();
    Vector3 up = Vector3::up();
    Color background{0.53f, 0.81f, 0.98f, 1};  ///< the horizon's colour
    Color sky{0, 0, 0, 0};  ///< overhead, when a sky is drawn (alpha above 0)
    float tanHalfFov = 0.5f;  ///< tan of half the vertical field of view
    float aspect = 1;
    Vector3 forward = Vector3::forward();
};

/// One directional light, ambient light and a horizon fog.
struct LightingState {
    Vector3 lightDirection = Vector3(0.3f, -1.0f, 0.45f).normalized();  ///< the way the light travels
    Color lightColor{1, 0.97f, 0.92f, 1};
    Color ambient{0.55f, 0.58f, 0.65f, 1};
    bool fog = true;
    Color fogColor{0.53f, 0.81f, 0.98f, 1};
    float fogStart = 40;  ///< metres from the camera where the fog begins
    float fogEnd = 110;   ///< where it hides everything
    float hazeHeight = 0;    ///< the share of the picture's top over which the world melts into the fog colour
    float hazeStrength = 0;  ///< how far it melts at the very top, 0..1
};

/// A ribbon corner of a trail, in world space.
struct TrailVertex {
    Vector3 position;
    Color color;
};

/// Everything one frame draws, built on the CPU without any GL call: the
/// 3D batches (one instanced draw each), the trails (one draw for all) and
/// the canvas on top. Clearing keeps the storage for the next frame.
class FrameDrawList {
public:
    void Clear();

    /// The instance list of the batch for this mesh and material kind; it
    /// holds until the next call, which may add a batch and move the others.
    std::vector<InstanceData>& Batch(const Mesh& mesh, const std::shared_ptr<Texture>& texture, Shading shading,
                                     Blend blend);
    void AddInstance(const Mesh& mesh, const std::shared_ptr<Texture>& texture, Shading shading, Blend blend,
                     const Matrix4x4& model, Color color);
    /// Adds an instance to a batch taken from Batch().
    static void Append(std::vector<InstanceData>& batch, const Matrix4x4& model, Color color);
    /// One triangle of a trail ribbon.
    void AddTrailTriangle(const TrailVertex& a, const TrailVertex& b, const TrailVertex& c);

    /// The eye of the frame; also sets up culling against its view.
    void SetCamera(const CameraState& state);
    bool hasCamera() const { return hasCamera_; }
    const CameraState& camera() const { return camera_; }
    /// Whether a sphere touches the camera's view (always, without a camera).
    bool InView(Vector3 centre, float radius) const;

    LightingState lighting;

    const std::vector<DrawBatch>& batches() const { return batches_; }
    const std::vector<TrailVertex>& trailVertices() const { return trailVertices_; }
    CanvasDrawList& canvas() { return canvas_; }
    const CanvasDrawList& canvas() const { return canvas_; }

    /// The draw calls this list needs: one per non-empty batch, one for the
    /// trails, one for the sky, one per canvas run.
    int DrawCallCount() const;
    size_t InstanceCount() const;

private:
    bool hasCamera_ = false;
    CameraState camera_;
    float planes_[6][4] = {};  // a x + b y + c z + d >= 0 inside
    std::vector<DrawBatch> batches_;  // kept across frames, emptied by Clear
    std::unordered_map<uint64_t, size_t> batchIndex_;
    std::vector<TrailVertex> trailVertices_;
    CanvasDrawList canvas_;
};

}  // namespace engine
