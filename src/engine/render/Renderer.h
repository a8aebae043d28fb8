#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/FrameDrawList.h"
#include "engine/render/Material.h"

namespace engine {

class Transform;

/// Base of the components that draw in the world. A renderer draws while it
/// is enabled and its object active; `SetEnabled(false)` hides it.
class Renderer : public Component {
public:
    ~Renderer() override;

    /// This renderer's own material; if the material is shared with others,
    /// it is copied first so changes stay on this renderer.
    Material& material();
    const std::shared_ptr<Material>& sharedMaterial();
    /// Shares one material between renderers: a change to it shows on all.
    void SetSharedMaterial(std::shared_ptr<Material> material);

    /// Adds what this renderer shows this frame.
    virtual void Collect(FrameDrawList& list) = 0;

    void OnCreate() override;
    void OnDestroy() override;

    /// Every created renderer, in no fixed order.
    static const std::vector<Renderer*>& All() { return all_; }
    /// The world matrix of a transform, composed once along its parents.
    static Matrix4x4 WorldMatrix(const Transform& transform);

protected:
    /// The material the designer fields describe.
    virtual std::shared_ptr<Material> MakeMaterial() const = 0;

private:
    void Unregister();

    std::shared_ptr<Material> material_;
    bool materialShared_ = false;
    size_t rosterIndex_ = SIZE_MAX;
    static inline std::vector<Renderer*> all_;
};

}  // namespace engine
