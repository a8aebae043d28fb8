/*
 * Spins an object and swings it about the height that OnStart noted, while a routine started there
 * logs each second that passes.
 */
#include "app/runner/DemoSpinner.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace app {

void DemoSpinner::Describe(engine::Fields<DemoSpinner>& f) {
    f.Field("degreesPerSecond", &DemoSpinner::degreesPerSecond).Field("bobHeight", &DemoSpinner::bobHeight);
}

void DemoSpinner::OnStart() {
    baseY_ = transform().localPosition().y;
    StartRoutine(Heartbeat());
}

void DemoSpinner::OnFrame() {
    transform().Rotate({0, degreesPerSecond * engine::Time::deltaTime(), 0});
    auto p = transform().localPosition();
    // Set from the stored height rather than added to the last one, so the bob cannot drift;
    // sin(2t) repeats about every 3.14 s.
    p.y = baseY_ + bobHeight * std::sin(static_cast<float>(engine::Time::time()) * 2.0f);
    transform().SetLocalPosition(p);
}

engine::Routine DemoSpinner::Heartbeat() {
    for (int second = 1;; ++second) {
        co_await engine::WaitSeconds(1);
        engine::Debug::Log(gameObject().name() + " alive at " + std::to_string(second) + " s");
    }
}

}  // namespace app
