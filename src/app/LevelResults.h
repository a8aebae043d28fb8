#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/framework/GameManager.h"

namespace app {

/// The levels played in this run, one row each, noted as the game flow
/// moves on after a frame. A row holds what the level was when its play
/// began (level number, template, difficulty) and how it ended: "Win" or
/// "Fail", the game seconds from the first tap, and what the game reported
/// at that moment (hit points, player level, kills, power level, damage by
/// gun, cards taken, as far as the game reports them).
class LevelResults {
public:
    /// The game's report fields now (what --report holds about the game).
    using GameFields = std::function<nlohmann::json()>;

    explicit LevelResults(GameFields fields) : fields_(std::move(fields)) {}

    /// Looks at the game flow once a frame has run.
    void Observe();
    size_t count() const { return rows_.size(); }
    const nlohmann::json& rows() const { return rows_; }

private:
    std::optional<Framework::GameManager::FrameworkState> lastState_;
    double startSeconds_ = 0;
    nlohmann::json start_;
    nlohmann::json rows_ = nlohmann::json::array();
    GameFields fields_;
};

}  // namespace app
