#pragma once

namespace engine {

/// Makes the rendering components nameable in data files: "Camera",
/// "Light", "MeshRenderer", "SkinnedMeshRenderer", "SpriteRenderer",
/// "ParticleSystem", "TrailRenderer", "Animator".
void RegisterRenderComponents();

}  // namespace engine
