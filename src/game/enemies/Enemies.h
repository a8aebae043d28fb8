#pragma once

#include "engine/core/Component.h"

/// The container of a level's live enemies: every child of its object is
/// one. The spawner counts them to know whether the field is clear; an
/// enemy destroyed this frame still counts until the frame's end. It also
/// counts the level's kills, for the run's report and the result screen.
/// When the level is failed the enemies left are cleared from the screen
/// behind the result (they are only hidden: the level plays on as before).
class Enemies final : public engine::Component {
public:
    static constexpr float CLEAR_DURATION = 0.4f;  ///< seconds the figures take to shrink away

    /// The container of the running level; set at creation.
    static inline Enemies* instance = nullptr;

    int GetNumberOfEnemies() const;
    /// Enemy deaths since the level began.
    int Kills() const { return kills; }

    ~Enemies() override;
    void OnCreate() override { instance = this; }
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnEnemyDeath(bool) { ++kills; }
    void OnFail();

    int kills = 0;
};
