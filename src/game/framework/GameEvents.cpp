#include "game/framework/GameEvents.h"

#include "game/framework/GameManager.h"

namespace Framework {

namespace {

using State = GameManager::FrameworkState;

constexpr unsigned Bit(State s) { return 1u << static_cast<unsigned>(s); }

// A guard reads the state once, when the raise has callbacks to run. Without
// a state machine in the scene nothing is delivered.
auto StateIn(unsigned allowed) {
    return [allowed] { return GameManager::instance && (Bit(GameManager::instance->State()) & allowed) != 0; };
}

auto StateNot(State refused) { return StateIn(~Bit(refused)); }

}  // namespace

GameEvents::~GameEvents() {
    // Cleared only here: components removed in the same batch may still
    // unsubscribe in their destruction moments.
    if (instance == this) instance = nullptr;
}

void GameEvents::OnCreate() { instance = this; }

void GameEvents::CollectXP(int xp) { OnCollectXP.Raise(StateIn(Bit(State::Playing)), xp); }
void GameEvents::LevelUp() { OnLevelUp.Raise(StateIn(Bit(State::Playing))); }
void GameEvents::Upgrade(const std::string& item) { OnUpgrade.Raise(StateIn(Bit(State::Playing)), item); }
void GameEvents::EnemyDeath(bool isShooter) { OnEnemyDeath.Raise(StateIn(Bit(State::Playing)), isShooter); }
void GameEvents::Win() { OnWin.Raise(StateIn(Bit(State::Playing))); }
void GameEvents::Fail() { OnFail.Raise(StateIn(Bit(State::Playing))); }
void GameEvents::LoadingStart() { OnLoadingStart.Raise(StateNot(State::Loading)); }
void GameEvents::LoadingEnd() { OnLoadingEnd.Raise(StateIn(Bit(State::Loading))); }
void GameEvents::Init() { OnInit.Raise(StateIn(Bit(State::Ready))); }
void GameEvents::StartPlaying() { OnStartPlaying.Raise(StateIn(Bit(State::Ready))); }
void GameEvents::Pause() { OnPause.Raise(StateIn(Bit(State::Ready) | Bit(State::Playing))); }
void GameEvents::Resume() { OnResume.Raise(StateIn(Bit(State::Pause))); }

}  // namespace Framework
