#pragma once

#include <string>

#include "engine/audio/AudioClips.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

/// The sounds that no object of their own plays: it listens to the game's
/// events (a death, an XP orb, a level-up, a win, a fail, a level load) and
/// signals (a hit on the player, the power-up cards coming up, a card taken)
/// and plays their clips through the AudioSource on its object.
class GameSounds final : public engine::Component {
public:
    engine::AudioClipRef enemyDeath;
    engine::AudioClipRef playerHit;
    engine::AudioClipRef xpPickup;
    engine::AudioClipRef levelUp;
    engine::AudioClipRef cardsAppear;
    engine::AudioClipRef cardChosen;
    engine::AudioClipRef win;
    engine::AudioClipRef fail;
    engine::AudioClipRef loading;

    static void Describe(engine::Fields<GameSounds>& f);

    void OnStart() override;
    void OnDestroy() override;

private:
    /// Subscribes to the events, or with false removes the subscriptions.
    void Listen(bool on);
    void Play(const engine::AudioClipRef& clip);

    void OnEnemyDeath(bool isShooter);
    void OnCollectXP(int xp);
    void OnLevelUp();
    void OnPlayerHit(int hpLeft);
    void OnCardsShown();
    void OnCardPicked(const std::string& item);
    void OnWin();
    void OnFail();
    void OnLoadingStart();

    engine::Ref<engine::AudioSource> source_;
};
