#include "game/sound/GameSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameManager.h"
#include "game/player/Player.h"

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
    Listen(true);
}

void GameSounds::OnDestroy() {
    if (GameEvents::instance) Listen(false);
}

void GameSounds::Listen(bool on) {
    auto wire = [this, on](auto& event, auto handler) {
        if (on)
            event.Subscribe(this, handler);
        else
            event.Unsubscribe(this, handler);
    };
    GameEvents& e = *GameEvents::instance;
    wire(e.OnEnemyDeath, &GameSounds::OnEnemyDeath);
    wire(e.OnCollectXP, &GameSounds::OnCollectXP);
    wire(e.OnLevelUp, &GameSounds::OnLevelUp);
    wire(e.OnUpgrade, &GameSounds::OnUpgrade);
    wire(e.OnWin, &GameSounds::OnWin);
    wire(e.OnFail, &GameSounds::OnFail);
    wire(e.OnLoadingStart, &GameSounds::OnLoadingStart);
}

void GameSounds::OnFrame() {
    HearPlayer();
    HearTimeStop();
}

/// A hit point lost is a hit; a new level brings a new player, heard afresh.
void GameSounds::HearPlayer() {
    Player* player = Player::instance;
    if (!player) return;
    if (player_.get() != player) {
        player_ = player;
        playerHp_ = player->Hp();
        return;
    }
    if (player->Hp() < playerHp_) Play(playerHit);
    playerHp_ = player->Hp();
}

void GameSounds::HearTimeStop() {
    const bool stopped = engine::Time::timeScale() == 0;
    auto* manager = Framework::GameManager::instance;
    if (stopped && !timeStopped_ && manager && manager->State() == Framework::GameManager::FrameworkState::Playing)
        Play(cardsAppear);
    timeStopped_ = stopped;
}

void GameSounds::Play(const engine::AudioClipRef& clip) {
    if (clip && source_) source_->PlayOneShot(*clip.clip);
}

void GameSounds::OnEnemyDeath(bool) { Play(enemyDeath); }
void GameSounds::OnCollectXP(int) { Play(xpPickup); }
void GameSounds::OnLevelUp() { Play(levelUp); }
void GameSounds::OnUpgrade(const std::string&) { Play(cardChosen); }
void GameSounds::OnWin() { Play(win); }
void GameSounds::OnFail() { Play(fail); }
void GameSounds::OnLoadingStart() { Play(loading); }
