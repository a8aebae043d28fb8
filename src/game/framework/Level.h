#pragma once

#include "engine/core/Ref.h"
#include "game/framework/GameSignals.h"

class HitPointsDisplay;
class PickFlight;
class SaveWarning;

namespace Framework {

/// The one place where the game's code finds what the running level shares
/// beyond the `instance` members of its singletons: the presentation
/// signals, and the few pieces of the screen that others ask about. Their
/// callbacks are bound to components, so a level that goes takes its
/// listeners with it. Each piece names itself here when it is created; the
/// weak references read empty once it is gone, so no one reaches a removed
/// piece. Only the forward declarations stand here: the pieces live in
/// folders above this one.
class Level {
public:
    static GameSignals& signals() { return signals_; }

    static inline engine::Ref<HitPointsDisplay> hearts;   ///< the hit points on screen, with their red flash
    static inline engine::Ref<PickFlight> pickFlight;     ///< the picked card's icon flying to the XP bar
    static inline engine::Ref<SaveWarning> saveWarning;   ///< the label shown while saves fail

private:
    static inline GameSignals signals_;
};

}  // namespace Framework
