#pragma once

/// Makes the developer tools nameable in data files: "FocusPoint",
/// "OrbitCamera", "CameraController", "TestGun", "TestMissle", "FPSCounter", "TestPhysicsCast".
void RegisterDevtoolsComponents();
