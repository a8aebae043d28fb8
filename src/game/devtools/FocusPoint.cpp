/*
 * Names the two angle limits that OrbitCamera reads when it constrains a turn.
 */
#include "game/devtools/FocusPoint.h"

#include "engine/core/FieldReaders.h"

void FocusPoint::Describe(engine::Fields<FocusPoint>& f) {
    f.Field("_yawLimit", &FocusPoint::_yawLimit).Field("_pitchLimit", &FocusPoint::_pitchLimit);
}
