/*
 * Ties each developer component type to a string name in the component registry.
 */
#include "game/devtools/DevtoolsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/devtools/CameraController.h"
#include "game/devtools/FPSCounter.h"
#include "game/devtools/FocusPoint.h"
#include "game/devtools/OrbitCamera.h"
#include "game/devtools/TestGun.h"
#include "game/devtools/TestMissle.h"
#include "game/devtools/TestPhysicsCast.h"

void RegisterDevtoolsComponents() {
    using engine::ComponentRegistry;
    // The strings are separate from the class names: renaming a class leaves data files working as
    // long as its string stays. "TestMissle" must keep this spelling for the same reason.
    ComponentRegistry::Add<FocusPoint>("FocusPoint");
    ComponentRegistry::Add<OrbitCamera>("OrbitCamera");
    ComponentRegistry::Add<CameraController>("CameraController");
    ComponentRegistry::Add<TestGun>("TestGun");
    ComponentRegistry::Add<TestMissle>("TestMissle");
    ComponentRegistry::Add<FPSCounter>("FPSCounter");
    ComponentRegistry::Add<TestPhysicsCast>("TestPhysicsCast");
}
