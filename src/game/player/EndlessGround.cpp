/*
 * Treats the child tiles as a ring: lastGroundIndex marks the rearmost tile, and each shift sends
 * that tile ahead by the whole row's length and steps the index on. Nothing is created or
 * destroyed while walking.
 */
#include "game/player/EndlessGround.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

void EndlessGround::OnCreate() { Initialize(); }

EndlessGround::~EndlessGround() {
    if (instance == this) instance = nullptr;
}

void EndlessGround::Initialize() {
    instance = this;
    grounds.clear();
    for (int i = 0; i < transform().childCount(); ++i) grounds.emplace_back(&transform().GetChild(i)->gameObject());
    lastGroundIndex = 0;
    if (grounds.size() < 2) {
        engine::Debug::LogError("EndlessGround '" + gameObject().name() + "' needs at least two tiles");
        // The empty list makes ShiftLastGround return before its modulo by the tile count.
        grounds.clear();
        return;
    }
    groundDistance = std::fabs(grounds[1]->transform().position().z - grounds[0]->transform().position().z);
}

void EndlessGround::ShiftLastGround() {
    if (grounds.empty()) return;
    engine::GameObject* tile = grounds[lastGroundIndex].get();
    if (tile) {
        engine::Transform& t = tile->transform();
        engine::Vector3 p = t.position();
        // Three tiles 20 apart at z 0, 20 and 40: the first moves by 60 to 60, one spacing past
        // the foremost.
        p.z += groundDistance * static_cast<float>(grounds.size());
        t.SetPosition(p);
    }
    lastGroundIndex = (lastGroundIndex + 1) % static_cast<int>(grounds.size());
}
