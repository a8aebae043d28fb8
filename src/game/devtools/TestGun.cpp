/*
 * Counts frame time until a shot is due, then copies the projectile template and sets the copy
 * flying.
 */
#include "game/devtools/TestGun.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/devtools/TestMissle.h"

void TestGun::Describe(engine::Fields<TestGun>& f) {
    f.Field("projectileTemplate", &TestGun::projectileTemplate)
        .Field("fireRate", &TestGun::fireRate)
        .Field("projectileSpeed", &TestGun::projectileSpeed)
        .Field("projectileScale", &TestGun::projectileScale);
}

void TestGun::OnFrame() {
    // Also keeps the division below away from zero.
    if (fireRate == 0) return;
    projectileTimer += engine::Time::deltaTime();
    // A fireRate of 4 makes a shot due after 0.25 s. At most one missile leaves per frame, however
    // long the frame was.
    if (projectileTimer >= 1 / fireRate) {
        Shoot();
        projectileTimer = 0;
    }
}

TestMissle* TestGun::Shoot() {
    if (!projectileTemplate) {
        engine::Debug::LogError("TestGun '" + gameObject().name() + "' has no projectile template");
        fireRate = 0;  // said once, not at every shot
        return nullptr;
    }
    // Made unturned because TestMissle reads its direction in the missile's own axes: with the
    // gun's rotation on it, the forward vector set below would be turned a second time.
    engine::GameObject* object =
        projectileTemplate->Instantiate(transform().position(), engine::Quaternion::identity(), nullptr);
    auto* missile = object->AddComponent<TestMissle>();
    object->transform().SetLocalScale(projectileScale);
    missile->SetDirection(transform().forward());
    missile->SetForwardSpeed(projectileSpeed);
    return missile;
}
