#pragma once

#include "app/runner/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

/// Makes every component type of the engine and the game nameable in data files.
void RegisterAllComponents();
/// Adds the engine's systems (input, physics, tweens, rendering) for a mode.
void AddSystems(engine::Engine& engine, const Options& options);

}  // namespace app
