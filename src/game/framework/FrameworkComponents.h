#pragma once

namespace Framework {

/// Makes the game flow's components nameable in scenes: "GameEvents",
/// "GameManager", "LevelManager", "CommandManager", "UIElement", "UIManager",
/// "StartPrompt", "BottomBanner", "MouseCurser", "LevelNumber",
/// "LevelChangeButton", "LevelTransition".
void RegisterFrameworkComponents();

}  // namespace Framework
