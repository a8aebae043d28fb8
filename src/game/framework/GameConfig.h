#pragma once

namespace Framework {

/// The game's settings asset. It holds nothing yet; it gives the designer a
/// place for game-wide settings next to the state machine.
class GameConfig {
public:
    GameConfig() = default;
};

}  // namespace Framework
