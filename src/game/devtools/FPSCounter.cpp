/*
 * Averages the frame rate over each refresh window and writes it to a label looked up once at
 * creation.
 */
#include "game/devtools/FPSCounter.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void FPSCounter::OnCreate() {
    textLabel = engine::Ref<engine::ui::Text>(gameObject().GetComponent<engine::ui::Text>());
    if (!textLabel) engine::Debug::LogError("FPSCounter '" + gameObject().name() + "' needs a Text on its object");
}

void FPSCounter::OnFrame() {
    timer += engine::Time::deltaTime();
    if (timer < REFRESH_RATE) return;
    auto frames = static_cast<float>(engine::Time::frameCount());
    // Divides by the time really passed, not by REFRESH_RATE: 31 frames in 0.52 s show 59, the
    // fraction being cut off.
    int fps = static_cast<int>((frames - lastFrameCount) / timer);
    if (textLabel) textLabel->text = "FPS: " + std::to_string(fps);
    lastFrameCount = frames;
    timer = 0;
}
