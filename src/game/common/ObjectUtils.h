#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}

/// Spawning of short-lived scene objects.
class ObjectUtils {
public:
    static constexpr const char* TEMP_OBJECTS = "TempObjects";

    /// Copies a particle effect under the "TempObjects" container at a pose
    /// and has it removed when its particles' main duration is over. Null
    /// (with a logged error) when the template is missing.
    static engine::GameObject* InstantiateTempEffect(const engine::TemplateRef& effect, engine::Vector3 position,
                                                     engine::Quaternion rotation);
};
