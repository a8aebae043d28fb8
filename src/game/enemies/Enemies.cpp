#include "game/enemies/Enemies.h"

#include "engine/core/GameObject.h"

Enemies::~Enemies() {
    if (instance == this) instance = nullptr;
}

int Enemies::GetNumberOfEnemies() const { return transform().childCount(); }
