/*
 * Fires its camera kick and its ring and debris together, once, from OnStart.
 */
#include "game/effects/Blast.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/render/Effects.h"
#include "game/effects/CameraShake.h"

void Blast::Describe(engine::Fields<Blast>& f) {
    f.Field("shake", &Blast::shake).Field("radius", &Blast::radius).Field("color", &Blast::color);
}

void Blast::OnStart() {
    // Comes before the effects check, so the camera shakes even with no Effects present. The
    // default 0.6 gives a reach of 0.6 * 0.36 = 0.216 units.
    CameraShake::Kick(shake);
    if (engine::Effects* fx = engine::Effects::current()) {
        fx->Ring(transform().position(), color, radius, 0.45f);
        fx->Debris(transform().position(), {0.35f, 0.3f, 0.28f, 1}, 8, 9, 0.35f);
    }
}
