/*
 * Forwards each call to the tween's record, looked up again every time by slot and serial. A
 * handle holds no pointer, so it can be copied and outlive its tween.
 */
#include "engine/tween/Tweener.h"

namespace engine {

TweenManager::Record* Tweener::record() const {
    TweenManager* manager = TweenManager::current();
    return manager ? manager->Find(slot_, serial_) : nullptr;
}

Tweener Tweener::SetEase(Ease ease) const {
    // The new curve applies to the progress already made, so a change midway can jump: Linear to
    // OutQuad at half time goes from 0.5 to 0.75.
    if (auto* r = record()) r->ease = ease;
    return *this;
}

Tweener Tweener::SetId(std::string id) const {
    if (auto* r = record()) r->id = std::move(id);
    return *this;
}

Tweener Tweener::SetTargetKey(const void* key) const {
    if (auto* r = record()) r->target = key;
    return *this;
}

Tweener Tweener::SetUnscaledTime(bool unscaled) const {
    if (auto* r = record()) r->unscaled = unscaled;
    return *this;
}

Tweener Tweener::SetAutoKill(bool autoKill) const {
    if (auto* r = record()) r->autoKill = autoKill;
    return *this;
}

Tweener Tweener::OnComplete(std::function<void()> callback) const {
    // Replaces any earlier callback. Set on a tween that has already completed, it never runs.
    if (auto* r = record()) r->onComplete = std::move(callback);
    return *this;
}

void Tweener::Kill(bool complete) const {
    if (TweenManager* manager = TweenManager::current()) manager->Kill(slot_, serial_, complete);
}

bool Tweener::IsActive() const { return record() != nullptr; }

bool Tweener::IsComplete() const {
    auto* r = record();
    return r && r->complete;
}

}  // namespace engine
