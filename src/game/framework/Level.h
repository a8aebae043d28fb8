#pragma once

#include "game/framework/GameSignals.h"

namespace Framework {

/// The one place where the game's code finds what the running level shares
/// beyond the `instance` members of its singletons: the presentation
/// signals. Their callbacks are bound to components, so a level that goes
/// takes its listeners with it.
class Level {
public:
    static GameSignals& signals() { return signals_; }

private:
    static inline GameSignals signals_;
};

}  // namespace Framework
