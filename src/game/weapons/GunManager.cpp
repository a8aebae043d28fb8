#include "game/weapons/GunManager.h"

#include "engine/core/GameObject.h"
#include "game/weapons/Shooter.h"

namespace {

template <class Fn>
void ForEachGun(const engine::Transform& rack, Fn&& fn) {
    for (int i = 0; i < rack.childCount(); ++i)
        if (auto* gun = rack.GetChild(i)->gameObject().GetComponent<Shooter>()) fn(*gun);
}

}  // namespace

void GunManager::OnCreate() { instance = this; }

GunManager::~GunManager() {
    if (instance == this) instance = nullptr;
}

void GunManager::StopShooting() {
    ForEachGun(transform(), [](Shooter& gun) { gun.PauseShooting(); });
}

void GunManager::ResumeShooting() {
    ForEachGun(transform(), [](Shooter& gun) { gun.ResumeShooting(); });
}

float GunManager::GetPowerLevelSum() const {
    float sum = 0;
    ForEachGun(transform(), [&sum](const Shooter& gun) { sum += gun.GetPowerLevel(); });
    return sum;
}
