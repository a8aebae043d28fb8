#include "app/autopilot/Autopilot.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/player/Player.h"

namespace app {

namespace {
constexpr float STEER_GAIN = 6;       ///< sideways speed per unit off the target, 1/s
constexpr float MAX_STEER_SPEED = 30; ///< units/s
constexpr float GRIP_MARGIN = 0.1f;   ///< of the screen width: a finger near the edge lifts and grips again
}  // namespace

void Autopilot::Produce(uint64_t) {
    eyes_.Look(view_);
    AutopilotView& view = view_;
    stateFrames_ = view.state == lastState_ ? stateFrames_ + 1 : 0;
    lastState_ = view.state;
    view.stateFrames = stateFrames_;
    if (releaseNext_) {
        Lift();
        return;
    }
    if (!view.state) return;
    // Whatever the policy, a paused game is played on at once.
    const AutopilotMove move = view.resumeButton ? AutopilotMove{view.resumeButton, {}} : policy_->Decide(view);
    if (move.tap) {
        if (down_) Lift();
        Tap(*move.tap);
    } else if (move.steerTo) {
        Steer(view, *move.steerTo);
    } else if (down_) {
        Lift();
    }
}

void Autopilot::Tap(engine::Vector2 point) {
    finger_ = point;
    engine::Input::QueuePointerDown(point);
    down_ = true;
    releaseNext_ = true;
}

void Autopilot::Lift() {
    engine::Input::QueuePointerUp(finger_);
    down_ = false;
    releaseNext_ = false;
}

void Autopilot::Steer(const AutopilotView& view, float targetX) {
    if (!down_) {
        finger_ = view.OpenGround();
        engine::Input::QueuePointerDown(finger_);
        down_ = true;
        return;
    }
    // The character's sideways speed follows how far the finger moved this
    // frame, in screen widths: move it by as much as the wanted speed asks.
    const float speed = std::clamp((targetX - view.player.x) * STEER_GAIN, -MAX_STEER_SPEED, MAX_STEER_SPEED);
    const float x = finger_.x + speed * view.screenWidth / Player::INPUT_BOOST_MULTIPLIER;
    if (x < view.screenWidth * GRIP_MARGIN || x > view.screenWidth * (1 - GRIP_MARGIN)) {
        Lift();
        return;
    }
    if (x == finger_.x) return;
    finger_.x = x;
    engine::Input::QueuePointerMove(finger_);
}

}  // namespace app
