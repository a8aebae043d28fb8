/*
 * Turns game events and level signals into one-shot clips on a shared AudioSource. OnStart finds
 * the source, then subscribes through Listen if the event hub exists; OnDestroy takes the same
 * path with false. The handlers choose a clip and hand it to Play, and the XP handler also works
 * out a pitch from the time since the last pickup.
 */
#include "game/sound/GameSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/framework/GameEvents.h"
#include "game/framework/Level.h"

using Framework::GameEvents;

void GameSounds::Describe(engine::Fields<GameSounds>& f) {
    f.Field("enemyDeath", &GameSounds::enemyDeath)
        .Field("playerHit", &GameSounds::playerHit)
        .Field("xpPickup", &GameSounds::xpPickup)
        .Field("levelUp", &GameSounds::levelUp)
        .Field("cardsAppear", &GameSounds::cardsAppear)
        .Field("cardChosen", &GameSounds::cardChosen)
        .Field("win", &GameSounds::win)
        .Field("fail", &GameSounds::fail)
        .Field("loading", &GameSounds::loading);
}

void GameSounds::OnStart() {
    source_ = gameObject().GetComponent<engine::AudioSource>();
    if (!source_) engine::Debug::LogWarning("GameSounds needs an AudioSource on its object; the game's events stay silent");
    // A scene may come without the event hub (a designer's test scene): nothing to hear then.
    if (GameEvents::instance)
        Listen(true);
    else
        engine::Debug::LogWarning("GameSounds finds no GameEvents in the scene; the game's events stay silent");
}

void GameSounds::OnDestroy() { Listen(false); }

// One list serves both directions, so a handler added here is also removed on destruction.
// OnDestroy comes here even when OnStart found no hub and subscribed to nothing.
void GameSounds::Listen(bool on) {
    auto wire = [this, on](auto& event, auto handler) {
        if (on)
            event.Subscribe(this, handler);
        else
            event.Unsubscribe(this, handler);
    };
    if (GameEvents* e = GameEvents::instance) {
        wire(e->OnEnemyDeath, &GameSounds::OnEnemyDeath);
        wire(e->OnCollectXP, &GameSounds::OnCollectXP);
        wire(e->OnLevelUp, &GameSounds::OnLevelUp);
        wire(e->OnWin, &GameSounds::OnWin);
        wire(e->OnFail, &GameSounds::OnFail);
        wire(e->OnLoadingStart, &GameSounds::OnLoadingStart);
    }
    Framework::GameSignals& signals = Framework::Level::signals();
    wire(signals.OnPlayerHit, &GameSounds::OnPlayerHit);
    wire(signals.OnCardsShown, &GameSounds::OnCardsShown);
    wire(signals.OnCardPicked, &GameSounds::OnCardPicked);
}

void GameSounds::Play(const engine::AudioClipRef& clip, float pitch) {
    // A clip left unset in the data, or a missing source, makes the event silent.
    if (clip && source_) source_->PlayOneShot(*clip.clip, 1, pitch);
}

void GameSounds::OnEnemyDeath(bool) { Play(enemyDeath); }
void GameSounds::OnCollectXP(int) {
    const double now = engine::Time::unscaledTime();
    // The negative start value of lastXP_ keeps the first pickup from counting as part of a run.
    // Pickups at 10.0, 10.3 and 10.6 s give runs 0, 1 and 2; the next at 11.2 s comes after more
    // than 0.4 s and starts again at 0.
    xpRun_ = lastXP_ >= 0 && now - lastXP_ <= XP_RUN_GAP ? std::min(xpRun_ + 1, XP_RUN_STEPS) : 0;
    lastXP_ = now;
    // Twelve equal semitones double the pitch: run 0 plays at 1, run 1 at about 1.06 and run 12 at
    // 2, where it stays.
    Play(xpPickup, std::pow(2.0f, static_cast<float>(xpRun_) / 12));
}
void GameSounds::OnLevelUp() { Play(levelUp); }
void GameSounds::OnPlayerHit(int) { Play(playerHit); }
void GameSounds::OnCardsShown() { Play(cardsAppear); }
void GameSounds::OnCardPicked(const std::string&) { Play(cardChosen); }
void GameSounds::OnWin() { Play(win); }
void GameSounds::OnFail() { Play(fail); }
void GameSounds::OnLoadingStart() { Play(loading); }
