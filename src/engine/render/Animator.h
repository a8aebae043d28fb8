#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/FigurePose.h"

namespace engine {

/// Plays simple procedural poses for the stand-in characters. Triggers
/// switch the state: "Walk" (a walk cycle), "Win" (jumping with raised
/// arms), "Die" (falling over; final), "Shooter" (arms aimed forward).
/// Float parameters: "AnimSpeed" scales the playback, "Offset" shifts the
/// walk cycle (in cycles) so a crowd does not step in unison.
class Animator : public Component {
public:
    float speed = 1;              ///< playback speed on top of "AnimSpeed"
    std::string state = "Idle";   ///< the state it starts in

    static void Describe(Fields<Animator>& f);

    void SetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    /// 0 for a parameter never set (except "AnimSpeed", which starts at 1).
    float GetFloat(std::string_view name) const;
    const std::string& currentState() const { return state; }
    /// Scaled seconds in the current state, times the playback speed.
    float stateTime() const { return stateTime_; }

    FigurePose CurrentPose() const;

    void OnFrame() override;

private:
    float stateTime_ = 0;
    std::vector<std::pair<std::string, float>> floats_{{"AnimSpeed", 1.0f}, {"Offset", 0.0f}};
};

}  // namespace engine
