#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/framework/GameEvent.h"

namespace Framework {

/// The hub through which the game's components tell each other what
/// happened. Every raise is guarded by the game's state (see GameManager):
/// a raise that does not fit the state is dropped, so a level is won or
/// failed once, loading cannot start twice, and Init and StartPlaying only
/// happen while a level is ready. Callers may raise as often as they like.
///
///     void OnStart() override { GameEvents::instance->OnWin.Subscribe(this, &Player::OnWin); }
///     void OnDestroy() override { if (auto* e = GameEvents::instance) e->OnWin.Unsubscribe(this, &Player::OnWin); }
///     GameEvents::instance->Win();
class GameEvents final : public engine::Component {
public:
    // The phases of the result presentations, which the banner and the
    // result button time themselves by.
    static constexpr float WIN_FIRST_PHASE_DURATION = 0.75f;
    static constexpr float WIN_SECOND_PHASE_DURATION = 0.35f;
    static constexpr float FAIL_FIRST_PHASE_DURATION = 0.5f;
    static constexpr float FAIL_SECOND_PHASE_DURATION = 0.5f;
    static constexpr float FAIL_THIRD_PHASE_DURATION = 0.35f;

    /// The hub of the running scene; set at creation, null once it is gone.
    static inline GameEvents* instance = nullptr;

    GameEvent<int> OnCollectXP;            ///< an XP orb reached the player (its XP)
    GameEvent<> OnLevelUp;                 ///< the player reached a new level
    GameEvent<const std::string&> OnUpgrade;  ///< a power-up was chosen (its item name)
    GameEvent<bool> OnEnemyDeath;          ///< an enemy died (true for a shooter)
    GameEvent<> OnWin;                     ///< the level was won
    GameEvent<> OnFail;                    ///< the level was failed
    GameEvent<> OnLoadingStart;            ///< the screen is closed; the next level is to be loaded
    GameEvent<> OnLoadingEnd;              ///< the next level is in place; the screen opens
    GameEvent<> OnInit;                    ///< the level is to be (re)initialised
    GameEvent<> OnStartPlaying;            ///< the first tap of a level
    GameEvent<> OnPause;                   ///< play is paused
    GameEvent<> OnResume;                  ///< play resumes

    ~GameEvents() override;
    void OnCreate() override;

    // Raises, each delivered only in the states named.
    void CollectXP(int xp);                 ///< Playing
    void LevelUp();                         ///< Playing
    void Upgrade(const std::string& item);  ///< Playing
    void EnemyDeath(bool isShooter);        ///< Playing
    void Win();                             ///< Playing
    void Fail();                            ///< Playing
    void LoadingStart();                    ///< any state but Loading
    void LoadingEnd();                      ///< Loading
    void Init();                            ///< Ready
    void StartPlaying();                    ///< Ready
    void Pause();                           ///< Ready or Playing
    void Resume();                          ///< Pause
};

}  // namespace Framework
