/*
 * Polls the keyboard each frame as a small state machine: idle, a key starts a command; during
 * level entry, digits collect in a buffer until Return submits them. Wins and fails go through the
 * GameEvents hub, whose state guard still applies, and level jumps go to LevelManager.
 */
#include "game/framework/CommandManager.h"

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "game/framework/GameEvents.h"
#include "game/framework/LevelManager.h"

namespace Framework {

using engine::Input;
using engine::KeyCode;

void CommandManager::OnCreate() { commandState = CommandState::Idle; }

void CommandManager::StateReset(bool showLog) {
    commandState = CommandState::Idle;
    buffer.clear();
    if (showLog) engine::Debug::Log("COMMAND STATE RESET");
}

void CommandManager::OnFrame() {
    // Checked before the state, so it also abandons a half-typed level number.
    if (Input::GetKeyDown(KeyCode::R)) StateReset(true);

    if (commandState == CommandState::LevelInput) {
        // Digits pressed in the same frame are added in ascending order: 7 and 2 together give 27.
        for (int digit = 0; digit < 10; ++digit)
            if (Input::GetKeyDown(numberKeyCodes[static_cast<size_t>(digit)]))
                buffer += static_cast<char>('0' + digit);
        // Comes after the digits, so one pressed in the same frame as Return still counts.
        if (Input::GetKeyDown(KeyCode::Return)) SubmitLevelNumber();
        return;  // no other command while a number is typed
    }

    if (Input::GetKeyDown(KeyCode::L)) {
        commandState = CommandState::LevelInput;
        engine::Debug::Log("ENTER LEVEL NUMBER & PRESS ENTER");
    } else if (Input::GetKeyDown(KeyCode::W)) {
        if (GameEvents::instance) GameEvents::instance->Win();
        engine::Debug::Log("MANUAL WIN DONE");
    } else if (Input::GetKeyDown(KeyCode::F)) {
        if (GameEvents::instance) GameEvents::instance->Fail();
        engine::Debug::Log("MANUAL FAIL DONE");
    } else if (Input::GetKeyDown(KeyCode::S)) {
        StartRoutine(TakeScreenShot());
    }
}

void CommandManager::SubmitLevelNumber() {
    if (buffer.empty()) {
        // Return before any digit: nothing to jump to, start over.
        StateReset(true);
        return;
    }
    // Must precede stoi, which throws on a number too large for an int. Length is what counts, so
    // 000012 is refused too.
    if (buffer.size() > MAX_LEVEL_DIGITS) {
        engine::Debug::Log("LEVEL NUMBER TOO HIGH (MAXIMUM IS 99999)");
        StateReset(true);
        return;
    }
    int number = std::stoi(buffer);  // at most five digits: always in range
    // Level numbers start at 1: a jump to 0 would change nothing, so it is not said to.
    if (number < 1) {
        engine::Debug::Log("LEVEL NUMBER TOO LOW (MINIMUM IS 1)");
        StateReset(true);
        return;
    }
    if (LevelManager::instance) LevelManager::instance->SetAndTransitionLevel(number);
    engine::Debug::Log("CHANGED TO LEVEL " + buffer);
    // Clears the buffer, so it has to follow the log line that prints it.
    StateReset(false);
}

engine::Routine CommandManager::TakeScreenShot() {
    co_await engine::EndOfFrame();
    auto* renderer = engine::RenderSystem::current();
    if (!renderer || !renderer->drawsFrames()) {
        engine::Debug::Log("SCREENSHOT UNAVAILABLE: NO FRAMES ARE DRAWN IN HEADLESS MODE");
        co_return;
    }
    std::string file = "screenshot" + std::to_string(screenshotIndex) + ".png";
    std::string error;
    if (!renderer->WriteLastFrame(engine::ScreenCapture::ResolvePath(file), &error)) {
        engine::Debug::LogError("SCREENSHOT NOT SAVED: " + error);
        co_return;
    }
    // Advances only after a successful write, so a failed attempt leaves its file name for the
    // next one.
    ++screenshotIndex;
    engine::Debug::Log("SCREENSHOT SAVED");
}

}  // namespace Framework
