/*
 * Collects the hits of a frame into one flag per enemy and settles them in the late frame.
 * HitSounds receives the signal and calls Struck on the enemy's HitSound, which does no more than
 * set the flag.
 */
#include "game/sound/HitSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/enemies/Enemy.h"
#include "game/framework/Level.h"

void HitSound::OnStart() {
    enemy_ = gameObject().GetComponent<Enemy>();
    source_ = gameObject().GetComponent<engine::AudioSource>();
    if (!enemy_ || !source_) {
        engine::Debug::LogWarning("HitSound on '" + gameObject().name() + "' needs an Enemy and an AudioSource");
        SetEnabled(false);
    }
}

void HitSound::Struck() {
    if (enemy_ && source_) hit_ = true;
}

void HitSound::OnLateFrame() {
    // Hit points are read here and not in Struck, so a later shot that kills in the same frame
    // also silences the earlier hit.
    if (hit_ && enemy_ && enemy_->Hp() > 0) source_->Play();
    hit_ = false;
}

void HitSounds::OnStart() { Framework::Level::signals().OnEnemyHit.Subscribe(this, &HitSounds::OnEnemyHit); }

void HitSounds::OnDestroy() { Framework::Level::signals().OnEnemyHit.Unsubscribe(this, &HitSounds::OnEnemyHit); }

void HitSounds::OnEnemyHit(const Framework::EnemyHit& hit) {
    if (auto* sound = hit.enemy ? hit.enemy->GetComponent<HitSound>() : nullptr) sound->Struck();
}
