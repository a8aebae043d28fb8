/*
 * Turns changes of the game's state into one JSON row per finished level. Observe, called after a
 * frame, snapshots the game's fields when play begins and joins them with the fields at the win or
 * fail that directly follows; cards arrive in between through HearUpgrade. That callback is
 * static, so it reaches the object through listening_, which the constructor points at the newest
 * instance.
 */
#include "app/runner/LevelResults.h"

#include "engine/core/Time.h"

namespace app {

namespace {

using State = Framework::GameManager::FrameworkState;

/// Copies `from[key]` (a "/"-separated path) to `to[as]` when the game reports it.
void Take(const nlohmann::json& from, const char* path, nlohmann::json& to, const char* as) {
    nlohmann::json::json_pointer pointer(std::string("/") + path);
    if (from.contains(pointer)) to[as] = from[pointer];
}

}  // namespace

LevelResults::~LevelResults() {
    if (auto* hub = hub_.get()) hub->OnUpgrade.Unsubscribe(&LevelResults::HearUpgrade);
    // A newer instance may have taken over listening_, so only a pointer to this one is cleared.
    if (listening_ == this) listening_ = nullptr;
}

bool LevelResults::Won(long level) const {
    if (rows_.empty()) return false;
    const nlohmann::json& last = rows_.back();
    // A row without a level number counts as -1, which cannot reach a level from 1 up.
    return last.value("result", "") == "Win" && last.value("level", -1L) >= level;
}

std::optional<double> LevelResults::SecondsIntoLevel() const {
    if (!inLevel_) return std::nullopt;
    return engine::Time::time() - startSeconds_;
}

void LevelResults::HearUpgrade(const std::string& item) {
    if (listening_) listening_->cards_.push_back(item);
}

void LevelResults::ListenToTheHub() {
    auto* hub = Framework::GameEvents::instance;
    // Observe calls this each time, so a hub already listened to is left alone and only a new one
    // is subscribed to.
    if (!hub || hub == hub_.get()) return;
    hub->OnUpgrade.Subscribe(&LevelResults::HearUpgrade);
    hub_ = engine::Ref<Framework::GameEvents>(hub);
}

void LevelResults::Observe() {
    ListenToTheHub();
    auto* manager = Framework::GameManager::instance;
    if (!manager) return;
    const State state = manager->State();
    // Only a change of state counts, so a result screen shown for many frames yields one row.
    if (state == lastState_) return;
    const std::optional<State> last = lastState_;
    lastState_ = state;

    if (state == State::Ready || state == State::Loading) inLevel_ = false;
    if (state == State::Playing) {
        inLevel_ = true;
        // The level number moves on at a win: note what this level is now.
        start_ = fields_();
        startSeconds_ = engine::Time::time();
        cards_.clear();
        return;
    }
    // A result counts only straight after Playing; last is empty on the first look, so a Win seen
    // then gives no row.
    if ((state != State::Win && state != State::Fail) || last != State::Playing) return;

    const nlohmann::json end = fields_();
    nlohmann::json row;
    Take(start_, "levelNumber", row, "level");
    Take(start_, "levelIndex", row, "template");
    Take(start_, "difficulty", row, "difficulty");
    row["result"] = Framework::GameManager::StateName(state);
    row["seconds"] = engine::Time::time() - startSeconds_;
    Take(end, "player/hp", row, "hp");
    Take(end, "player/level", row, "playerLevel");
    Take(end, "player/power", row, "powerLevel");
    Take(end, "kills", row, "kills");
    Take(end, "damage", row, "damage");
    Take(end, "waves/spawned", row, "wave");
    if (state == State::Fail) Take(end, "player/lastHit", row, "lastHit");
    row["cards"] = cards_;
    rows_.push_back(std::move(row));
}

}  // namespace app
