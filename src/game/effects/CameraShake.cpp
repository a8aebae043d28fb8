/*
 * Holds one decaying strength that Kick raises and OnFrame turns into a random offset.
 */
#include "game/effects/CameraShake.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/effects/EffectSettings.h"

void CameraShake::Kick(float strength) {
    if (!current_ || !EffectSettings::ShakeEnabled()) return;
    current_->strength_ = std::max(current_->strength_, std::clamp(strength, 0.0f, 1.0f));
}

void CameraShake::OnCreate() { current_ = this; }

void CameraShake::OnDestroy() {
    // Another shake may have taken over current_ since; clearing it unconditionally would cut that
    // one off.
    if (current_ == this) current_ = nullptr;
}

void CameraShake::OnFrame() {
    if (strength_ <= 0) {
        offset_ = engine::Vector3::zero();
        return;
    }
    // The square of the strength: strong at once, then a quick settle.
    const float reach = MAX_OFFSET * strength_ * strength_;
    // Uses the strength before it decays, so a kick's first frame gets its full reach. A kick of
    // 0.5 settles in 0.15 s.
    offset_ = {jolts_.NextSigned() * reach, jolts_.NextSigned() * reach, 0};
    strength_ = std::max(0.0f, strength_ - engine::Time::unscaledDeltaTime() / DURATION);
}
