#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"

class TestMissle;

/// A stand-alone developer gun: fires a straight missile along its forward
/// direction `fireRate` times a second.
class TestGun final : public engine::Component {
public:
    engine::TemplateRef projectileTemplate;
    float fireRate = 1;         ///< missiles per second; 0 stops the gun
    float projectileSpeed = 10;  ///< units per second
    engine::Vector3 projectileScale = engine::Vector3::one();

    static void Describe(engine::Fields<TestGun>& f);

    void OnFrame() override;

private:
    TestMissle* Shoot();

    float projectileTimer = 0;  ///< seconds since the last shot
};
