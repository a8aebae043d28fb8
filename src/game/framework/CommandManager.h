#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace Framework {

/// The developer's keyboard console: R resets it, W and F win or fail the
/// level at once, S takes a screenshot, and L starts the entry of a level
/// number (digits, then Return) to jump to. Each command confirms itself in
/// the debug log.
class CommandManager final : public engine::Component {
public:
    enum class CommandState : int32_t { Idle = 0, LevelInput = 1 };

    /// The longest level number the console takes (99999).
    static constexpr size_t MAX_LEVEL_DIGITS = 5;

    CommandState State() const { return commandState; }
    const std::string& Buffer() const { return buffer; }
    int ScreenshotIndex() const { return screenshotIndex; }

    void OnCreate() override;
    void OnFrame() override;

private:
    void StateReset(bool showLog);
    void SubmitLevelNumber();
    engine::Routine TakeScreenShot();

    /// Position i holds the key of digit i.
    std::array<engine::KeyCode, 10> numberKeyCodes{
        engine::KeyCode::Alpha0, engine::KeyCode::Alpha1, engine::KeyCode::Alpha2, engine::KeyCode::Alpha3,
        engine::KeyCode::Alpha4, engine::KeyCode::Alpha5, engine::KeyCode::Alpha6, engine::KeyCode::Alpha7,
        engine::KeyCode::Alpha8, engine::KeyCode::Alpha9};
    CommandState commandState = CommandState::Idle;
    std::string buffer;
    int screenshotIndex = 0;
};

}  // namespace Framework
