/*
 * Draws the hearts from two sources: OnFrame takes the starting hit points when a different player
 * appears, and the hit signal updates the remaining count afterwards. Both end in ShowHearts,
 * which reads fullHp for the row's length, so that must be set first. A drop in the count also
 * starts the flash.
 */
#include "game/player/HitPointsDisplay.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTween.h"
#include "game/framework/Level.h"
#include "game/player/Player.h"

void HitPointsDisplay::Describe(engine::Fields<HitPointsDisplay>& f) {
    f.Field("fullColor", &HitPointsDisplay::fullColor).Field("lostColor", &HitPointsDisplay::lostColor);
}

bool HitPointsDisplay::IsFlashing() const {
    const engine::ui::Image* image = hitFlash.get();
    // The flash tween ends at alpha 0, so the alpha alone tells whether it is still showing.
    return image && image->color.a > 0;
}

void HitPointsDisplay::OnCreate() {
    Framework::Level::hearts = this;
    engine::Transform* parent = transform().parent();
    engine::Transform* flash = parent ? parent->Find("HitFlash") : nullptr;
    if (flash) hitFlash = flash->gameObject().GetComponent<engine::ui::Image>();
}

void HitPointsDisplay::OnStart() { Framework::Level::signals().OnPlayerHit.Subscribe(this, &HitPointsDisplay::OnPlayerHit); }

void HitPointsDisplay::OnDestroy() {
    Framework::Level::signals().OnPlayerHit.Unsubscribe(this, &HitPointsDisplay::OnPlayerHit);
}

void HitPointsDisplay::OnFrame() {
    // A new level's player: its starting hit points are the full row.
    Player* player = Player::instance;
    // Each player is taken up once, which keeps fullHp at the starting value while hits lower
    // shownHp.
    if (!player || shown == player) return;
    shown = player;
    fullHp = shownHp = player->Hp();
    ShowHearts(shownHp);
}

void HitPointsDisplay::OnPlayerHit(int hpLeft) {
    if (hpLeft < shownHp) Flash();
    shownHp = hpLeft;
    ShowHearts(hpLeft);
}

void HitPointsDisplay::ShowHearts(int hp) {
    for (int i = 0; i < transform().childCount(); ++i) {
        auto* heart = transform().GetChild(i)->gameObject().GetComponent<engine::ui::Image>();
        if (!heart) continue;
        // With fullHp 3, hp 1 and five children, heart 0 is bright, 1 and 2 are dim, and 3 and 4
        // are hidden. A child without an image still uses up its index.
        heart->SetEnabled(i < fullHp);
        heart->color = i < hp ? fullColor : lostColor;
    }
}

void HitPointsDisplay::Flash() {
    engine::ui::Image* image = hitFlash.get();
    if (!image) return;
    // Stops an earlier fade, so a second hit starts again from full strength instead of two tweens
    // writing the same colour.
    engine::Tween::Kill(image);
    engine::Color c = image->color;
    c.a = FLASH_ALPHA;
    image->color = c;
    c.a = 0;
    // Unscaled time lets the fade finish even while game time is slowed or stopped.
    engine::ui::UiTween::GraphicColor(*image, c, FLASH_DURATION).SetUnscaledTime();
}
