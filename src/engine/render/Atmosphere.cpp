/*
 * Copies a level's sky, horizon, fog and haze settings to the main camera as the component starts;
 * later edits to the fields do not reach the camera.
 */
#include "engine/render/Atmosphere.h"

#include "engine/core/FieldReaders.h"
#include "engine/render/Camera.h"

namespace engine {

void Atmosphere::Describe(Fields<Atmosphere>& f) {
    f.Field("skyColor", &Atmosphere::skyColor)
        .Field("horizonColor", &Atmosphere::horizonColor)
        .Field("fogStart", &Atmosphere::fogStart)
        .Field("fogEnd", &Atmosphere::fogEnd)
        .Field("hazeHeight", &Atmosphere::hazeHeight)
        .Field("hazeStrength", &Atmosphere::hazeStrength);
}

void Atmosphere::OnStart() {
    Camera* camera = Camera::main();
    // With no enabled camera at this moment nothing is copied, and there is no second try.
    if (!camera) return;
    camera->skyColor = skyColor;
    camera->backgroundColor = horizonColor;
    camera->fogStart = fogStart;
    camera->fogEnd = fogEnd;
    camera->hazeHeight = hazeHeight;
    camera->hazeStrength = hazeStrength;
}

}  // namespace engine
