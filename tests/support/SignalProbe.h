/*
 * Turns the level's gameplay signals into plain lists that a test can read back after running
 * frames. Handlers are subscribed when the component is created, and each one appends to the lists
 * without ever clearing them.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "game/framework/Level.h"

/// Notes every presentation signal it hears, in order, as one line each
/// ("hit 2", "cards", "picked Damage", ...), and the places they name.
class SignalProbe final : public engine::Component {
public:
    std::vector<std::string> heard;
    // Grows only for signals that carry a position, so its indexes drift from those of heard:
    // after "level 2", "cards", "enemy hit", the hit is heard[2] but places[1] and enemies[0].
    std::vector<engine::Vector3> places;
    // Raw pointers that do not keep the enemy alive; index i here matches index i in damages, as
    // only Note fills both.
    std::vector<engine::GameObject*> enemies;
    std::vector<float> damages;

    void OnCreate() override {
        Framework::GameSignals& s = Framework::Level::signals();
        s.OnPlayerHit.Subscribe(this, &SignalProbe::PlayerHit);
        s.OnPlayerDeath.Subscribe(this, &SignalProbe::PlayerDeath);
        s.OnPlayerLevelUp.Subscribe(this, &SignalProbe::PlayerLevelUp);
        s.OnCardsShown.Subscribe(this, &SignalProbe::CardsShown);
        s.OnCardPicked.Subscribe(this, &SignalProbe::CardPicked);
        s.OnEnemyHit.Subscribe(this, &SignalProbe::EnemyHit);
        s.OnEnemyKilled.Subscribe(this, &SignalProbe::EnemyKilled);
    }

private:
    void PlayerHit(int hpLeft) { heard.push_back("hit " + std::to_string(hpLeft)); }
    void PlayerDeath(engine::Vector3 at) {
        heard.push_back("death");
        places.push_back(at);
    }
    void PlayerLevelUp(int level, engine::Vector3 at) {
        heard.push_back("level " + std::to_string(level));
        places.push_back(at);
    }
    void CardsShown() { heard.push_back("cards"); }
    void CardPicked(const std::string& item) { heard.push_back("picked " + item); }
    void EnemyHit(const Framework::EnemyHit& hit) { Note("enemy hit", hit); }
    // Only kills tell shooters apart; a hit on a shooter is still noted as "enemy hit".
    void EnemyKilled(const Framework::EnemyHit& hit) { Note(hit.isShooter ? "shooter killed" : "enemy killed", hit); }
    void Note(const char* what, const Framework::EnemyHit& hit) {
        heard.push_back(what);
        places.push_back(hit.position);
        enemies.push_back(hit.enemy);
        damages.push_back(hit.damage);
    }
};
