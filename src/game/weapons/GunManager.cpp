/*
 * Publishes the rack as the shared instance and carries out each whole-rack request by walking the
 * child guns.
 */
#include "game/weapons/GunManager.h"

void GunManager::OnCreate() { instance = this; }

GunManager::~GunManager() {
    // A newer rack may already hold the slot, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

void GunManager::StopShooting() {
    ForEachGun([](Shooter& gun) { gun.PauseShooting(); });
}

void GunManager::ResumeShooting() {
    ForEachGun([](Shooter& gun) { gun.ResumeShooting(); });
}

float GunManager::GetPowerLevelSum() const {
    float sum = 0;
    ForEachGun([&sum](const Shooter& gun) { sum += gun.GetPowerLevel(); });
    return sum;
}
