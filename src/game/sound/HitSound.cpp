#include "game/sound/HitSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/enemies/Enemy.h"

void HitSound::OnStart() {
    enemy_ = gameObject().GetComponent<Enemy>();
    source_ = gameObject().GetComponent<engine::AudioSource>();
    if (!enemy_ || !source_) {
        engine::Debug::LogWarning("HitSound on '" + gameObject().name() + "' needs an Enemy and an AudioSource");
        SetEnabled(false);
        return;
    }
    hp_ = enemy_->Hp();
}

void HitSound::OnLateFrame() {
    const float hp = enemy_->Hp();
    if (hp < hp_ && hp > 0) source_->Play();
    hp_ = hp;
}
