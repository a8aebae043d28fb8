/*
 * Computes a figure's pose from a named state and the time spent in it, by formula. SetTrigger
 * changes the state and restarts the clock, OnFrame advances it, and CurrentPose reads both
 * without changing them. State text that matches no branch gives the idle pose.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr float WALK_CYCLES_PER_SECOND = 1.6f;
constexpr float DIE_SECONDS = 0.45f;

bool KnownTrigger(std::string_view name) {
    return name == "Walk" || name == "Win" || name == "Die" || name == "Shooter";
}
}  // namespace

void Animator::Describe(Fields<Animator>& f) { f.Field("speed", &Animator::speed).Field("state", &Animator::state); }

void Animator::SetTrigger(std::string_view name) {
    if (!KnownTrigger(name)) {
        // Shared by all animators, so each unknown name is logged once per run.
        static std::set<std::string, std::less<>> warned;
        if (warned.insert(std::string(name)).second)
            Debug::LogWarning("Animator has no trigger named '" + std::string(name) + "'");
        return;
    }
    if (state == "Die" || state == name) return;  // dying is final; a repeated trigger keeps the cycle going
    state = std::string(name);
    stateTime_ = 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    for (auto& [n, v] : floats_)
        if (n == name) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
    for (const auto& [n, v] : floats_)
        if (n == name) return v;
    return 0;
}

// An unset float reads as 0, so the clock stands still until AnimSpeed is set.
void Animator::OnFrame() { stateTime_ += Time::deltaTime() * speed * GetFloat("AnimSpeed"); }

FigurePose Animator::CurrentPose() const {
    FigurePose p;
    const float t = stateTime_;
    const float tau = 2 * Mathf::PI;
    if (state == "Walk") {
        // Offset counts in cycles: 0.5 puts a figure half a cycle out of step.
        float phase = tau * (t * WALK_CYCLES_PER_SECOND + GetFloat("Offset"));
        float s = std::sin(phase);
        p.leftLeg = 35 * s;
        p.rightLeg = -35 * s;
        p.leftArm = -30 * s;
        p.rightArm = 30 * s;
        // Highest twice a cycle, when the legs pass each other.
        p.lift = 0.06f * std::abs(std::cos(phase));
        p.lean = 6;
    } else if (state == "Shooter") {
        p.leftArm = p.rightArm = 80;
        p.lift = 0.02f * std::sin(tau * t * 0.8f);
    } else if (state == "Win") {
        p.lift = 0.4f * std::abs(std::sin(tau * t * 0.9f));
        p.armsOut = 150 + 15 * std::sin(tau * t * 1.8f);
    } else if (state == "Die") {
        float k = Mathf::Clamp01(t / DIE_SECONDS);
        // Eases in and out: halfway, k = 0.5 gives 45 degrees. Clamping k holds the figure at 90
        // afterwards.
        p.fall = 90 * k * k * (3 - 2 * k);
        p.armsOut = 60 * k;
    } else {  // idle: breathing
        p.lift = 0.015f * std::sin(tau * t * 0.5f);
        p.armsOut = 8;
    }
    return p;
}

}  // namespace engine
