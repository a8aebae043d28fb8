/*
 * Ties each rendering component type to the name that data files use for it, by adding the pairs
 * to ComponentRegistry one after another.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Decor.h"
#include "engine/render/Effects.h"
#include "engine/render/Glow.h"
#include "engine/render/Light.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

// The strings are part of the data format: changing one breaks the files that use the old name,
// while a C++ class can be renamed freely if its string stays. A new component needs both its
// header above and a line here before data can name it. Renderer itself is left out because it is
// abstract and cannot be created.
void RegisterRenderComponents() {
    ComponentRegistry::Add<Camera>("Camera");
    ComponentRegistry::Add<Light>("Light");
    ComponentRegistry::Add<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentRegistry::Add<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Add<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Add<TrailRenderer>("TrailRenderer");
    ComponentRegistry::Add<Animator>("Animator");
    ComponentRegistry::Add<Atmosphere>("Atmosphere");
    ComponentRegistry::Add<BlobShadow>("BlobShadow");
    ComponentRegistry::Add<Decor>("Decor");
    ComponentRegistry::Add<Effects>("Effects");
    ComponentRegistry::Add<Glow>("Glow");
    ComponentRegistry::Add<LightningBolt>("LightningBolt");
}

}  // namespace engine
