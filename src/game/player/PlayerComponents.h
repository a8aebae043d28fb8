#pragma once

/// Makes the player and world components nameable in data files: "Player",
/// "PlayerCollisionDetection", "CameraHolder", "Child", "CircleShadow",
/// "EndlessGround", "EndlessGroundTrigger", "PlayerLevelText", "LevelUpSlider",
/// "HitPointsDisplay", and the XP orb "XP".
void RegisterPlayerComponents();
