/*
 * Checks each frame whether saving fails and keeps at most one copy of the template in step with
 * the answer: made when failures begin, destroyed when they end.
 */
#include "game/hud/SaveWarning.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/framework/Level.h"
#include "game/save/SaveSystem.h"

void SaveWarning::Describe(engine::Fields<SaveWarning>& f) { f.Field("label", &SaveWarning::label); }

void SaveWarning::OnCreate() { Framework::Level::saveWarning = this; }

void SaveWarning::OnFrame() {
    // Asked without waiting: a save still being written counts as it was before.
    const bool failing = SaveSystem::saveFailing();
    if (failing && !shown_ && label) shown_ = engine::Instantiate(label, &transform());
    if (!failing && shown_) {
        engine::Destroy(shown_.get());
        // An empty reference lets the next failure make a new label.
        shown_ = {};
    }
}

std::string SaveWarning::Shown() const {
    const auto* text = shown_ ? shown_->GetComponentInChildren<engine::ui::Text>() : nullptr;
    return text ? text->text : std::string();
}
