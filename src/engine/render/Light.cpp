/*
 * Lights list themselves in a static vector on creation; main() picks the first enabled one in
 * that order, and Apply copies its values into the frame's lighting.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/FieldReaders.h"
#include "engine/core/Transform.h"

namespace engine {

void Light::Describe(Fields<Light>& f) {
    f.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("ambientColor", &Light::ambientColor);
}

void Light::OnCreate() {
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}

void Light::OnDestroy() { std::erase(all_, this); }

// Covers a light destroyed without OnDestroy, which would leave a dangling pointer in the list;
// erasing twice does nothing.
Light::~Light() { std::erase(all_, this); }

Light* Light::main() {
    for (Light* l : all_)
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

void Light::Apply(LightingState& lighting) const {
    lighting.lightDirection = transform().forward();
    lighting.lightColor = color * intensity;
    lighting.ambient = ambientColor;
}

}  // namespace engine
