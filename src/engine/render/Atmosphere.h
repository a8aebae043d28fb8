#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

/// The air of a place: the sky overhead, the horizon's colour (which is
/// also the fog's), how near the fog begins and the haze at the top of the
/// picture. A level brings one with its ground and gives it to the main
/// camera as the level starts, so each place has its own.
class Atmosphere : public Component {
public:
    Color skyColor{0.36f, 0.62f, 0.95f, 1};
    Color horizonColor{0.74f, 0.88f, 0.97f, 1};
    float fogStart = 60;
    float fogEnd = 140;
    float hazeHeight = 0.22f;
    float hazeStrength = 0.55f;

    static void Describe(Fields<Atmosphere>& f);
    void OnStart() override;
};

}  // namespace engine
