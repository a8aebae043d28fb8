/*
 * Ties each enemy component type to the text name that data files use for it, so a name changed
 * here must change in those files as well.
 */
#include "game/enemies/EnemiesComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/enemies/Enemies.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/Thanos.h"

void RegisterEnemiesComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Add<Enemy>("Enemy");
    ComponentRegistry::Add<EnemyProjectile>("EnemyProjectile");
    ComponentRegistry::Add<EnemySpawner>("EnemySpawner");
    ComponentRegistry::Add<Enemies>("Enemies");
    ComponentRegistry::Add<Thanos>("Thanos");
}
