#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameManager.h"

namespace app {

/// The levels played in this run, one row each, noted as the game flow
/// moves on after a frame. A row holds what the level was when its play
/// began (level number, template, difficulty) and how it ended: "Win" or
/// "Fail", the game seconds from the first tap, and what the game reported
/// at that moment (hit points, player level, kills, power level, damage by
/// gun, the waves sent so far, and for a fail what cost the last hit point,
/// as far as the game reports them), and the cards taken meanwhile
/// (heard on the game's Upgrade event). One at a time listens.
class LevelResults {
public:
    /// The game's report fields now (what --report holds about the game).
    using GameFields = std::function<nlohmann::json()>;

    explicit LevelResults(GameFields fields) : fields_(std::move(fields)) { listening_ = this; }
    ~LevelResults();
    LevelResults(const LevelResults&) = delete;
    LevelResults& operator=(const LevelResults&) = delete;

    /// Looks at the game flow once a frame has run.
    void Observe();
    size_t count() const { return rows_.size(); }
    /// Whether the last result is a win of this level number or a later one.
    bool Won(long level) const;
    /// Game seconds since the level on the screen began its play, up to its
    /// result screen's end; nothing while no level is being played.
    std::optional<double> SecondsIntoLevel() const;
    const nlohmann::json& rows() const { return rows_; }

private:
    static void HearUpgrade(const std::string& item);
    void ListenToTheHub();

    static inline LevelResults* listening_ = nullptr;
    engine::Ref<Framework::GameEvents> hub_;
    std::vector<std::string> cards_;
    std::optional<Framework::GameManager::FrameworkState> lastState_;
    double startSeconds_ = 0;
    bool inLevel_ = false;  ///< from the first tap until the next level is being loaded
    nlohmann::json start_;
    nlohmann::json rows_ = nlohmann::json::array();
    GameFields fields_;
};

}  // namespace app
