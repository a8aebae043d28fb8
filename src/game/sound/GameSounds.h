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
/// and plays their clips through the AudioSource on its object. A quick run
/// of XP pickups climbs in pitch, a semitone a pickup, so collecting a crowd's
/// orbs sounds like a reward rather than a rattle.
class GameSounds final : public engine::Component {
public:
    static constexpr float XP_RUN_GAP = 0.4f;  ///< seconds between pickups that still make one run
    static constexpr int XP_RUN_STEPS = 12;    ///< semitones a run climbs at most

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
    void Play(const engine::AudioClipRef& clip, float pitch = 1);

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
    double lastXP_ = -1;  // unscaled time of the last pickup
    int xpRun_ = 0;       // pickups in the run so far, less one
};
