#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/framework/GameManager.h"

namespace engine {
class GameObject;
}

namespace app {

/// What a player sees of the game in one frame, as the autopilot reads it:
/// the flow's state, the character, what is coming at it and what can be
/// tapped. Nothing here is ever written back to the game.
struct AutopilotView {
    /// Null when the scene has no game (the demo scene).
    std::optional<Framework::GameManager::FrameworkState> state;
    int stateFrames = 0;  ///< how long the state has lasted, counted by the watcher
    float screenWidth = 0;
    float screenHeight = 0;
    bool playerAlive = false;
    engine::Vector3 player;
    std::vector<engine::Vector3> enemies;
    std::vector<engine::Vector3> bullets;  ///< enemy bullets
    std::vector<engine::Vector3> orbs;
    /// The result button's centre on the screen while it shows.
    std::optional<engine::Vector2> resultButton;
    /// The pause panel's Resume button's centre while it shows (the game
    /// pauses itself when its window loses the focus).
    std::optional<engine::Vector2> resumeButton;
    /// A power-up card on offer, as its face reads.
    struct Card {
        engine::Vector2 at;  ///< its centre on the screen
        std::string title;   ///< "Pistol", "Shotgun", "Fire Rate" ...
        std::string level;   ///< "LVL 2", "LVL MAX" ...
    };
    std::vector<Card> cards;  ///< left to right, while the offer shows

    /// A level waits for its first tap and has been on the screen long
    /// enough for a player to see it (the level's parts have all started).
    bool ReadyToStart() const {
        return state == Framework::GameManager::FrameworkState::Ready && stateFrames >= REACTION_FRAMES;
    }
    static constexpr int REACTION_FRAMES = 30;

    /// Where a tap lands on nothing but the play field.
    engine::Vector2 OpenGround() const { return {screenWidth * 0.5f, screenHeight * 0.7f}; }
};

/// Looks at the screen for the autopilot, frame after frame. It keeps where
/// the overlay's parts and the containers of enemies, shots and orbs are,
/// so a look does not search the whole scene.
class AutopilotEyes {
public:
    /// What shows now, written over `view` (its lists keep their storage).
    void Look(AutopilotView& view);

private:
    /// The active object of that name: the one known while it stays so,
    /// else the first in the scene, as a search by name finds it.
    engine::GameObject* Find(engine::Ref<engine::GameObject>& known, const char* name);

    engine::Ref<engine::GameObject> enemies_, projectiles_, orbs_, resultButton_, resumeButton_, cards_[3];
};

}  // namespace app
