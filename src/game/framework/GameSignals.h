#pragma once

#include <string>

#include "engine/core/Vector3.h"
#include "game/framework/GameEvent.h"

namespace engine {
class GameObject;
}

namespace Framework {

/// An enemy hurt or killed: who, where it stood and how hard it was hit.
struct EnemyHit {
    engine::GameObject* enemy = nullptr;
    engine::Vector3 position;
    float damage = 0;
    bool isShooter = false;
};

/// What the game shows and plays, announced as it happens: the hearts, the
/// sounds and the effects listen here instead of watching the game's state.
/// Beside the hub's events, these carry where something happened and are
/// raised whatever the game's state, since they report a fact that already
/// took place. Found through Level::signals().
class GameSignals {
public:
    GameEvent<int> OnPlayerHit;                   ///< the player lost hit points (those left)
    GameEvent<engine::Vector3> OnPlayerDeath;     ///< the player died (where it stood)
    GameEvent<int, engine::Vector3> OnPlayerLevelUp;  ///< the player reached a level (the new one, where it stands)
    GameEvent<> OnCardsShown;                     ///< the power-up cards came up
    GameEvent<const std::string&> OnCardPicked;   ///< a card was taken (its item name)
    GameEvent<const EnemyHit&> OnEnemyHit;        ///< an enemy was hurt and lives on
    GameEvent<const EnemyHit&> OnEnemyKilled;     ///< an enemy died of a hit

    void PlayerHit(int hpLeft) { OnPlayerHit.Raise(Always, hpLeft); }
    void PlayerDeath(engine::Vector3 at) { OnPlayerDeath.Raise(Always, at); }
    void PlayerLevelUp(int level, engine::Vector3 at) { OnPlayerLevelUp.Raise(Always, level, at); }
    void CardsShown() { OnCardsShown.Raise(Always); }
    void CardPicked(const std::string& item) { OnCardPicked.Raise(Always, item); }
    void EnemyHurt(const EnemyHit& hit) { OnEnemyHit.Raise(Always, hit); }
    void EnemyKilled(const EnemyHit& hit) { OnEnemyKilled.Raise(Always, hit); }

private:
    static bool Always() { return true; }
};

}  // namespace Framework
