/*
 * Spawns a temporary effect in three steps: find the container, copy the template, attach the
 * component that schedules the copy's removal.
 */
#include "game/common/ObjectUtils.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/common/AutoDestructParticleSystem.h"

engine::GameObject* ObjectUtils::InstantiateTempEffect(const engine::TemplateRef& effect, engine::Vector3 position,
                                                       engine::Quaternion rotation) {
    engine::GameObject* container = engine::GameObject::Find(TEMP_OBJECTS);
    if (!container)
        engine::Debug::LogWarning(std::string("No \"") + TEMP_OBJECTS +
                                  "\" object in the scene; the effect is placed at the top level");
    // A missing container only costs the parent: the copy is still made, with a null parent.
    engine::GameObject* object =
        engine::Instantiate(effect, position, rotation, container ? &container->transform() : nullptr);
    if (!object) return nullptr;
    // Added to the copy, so the template needs no removal component of its own.
    object->AddComponent<AutoDestructParticleSystem>();
    return object;
}
