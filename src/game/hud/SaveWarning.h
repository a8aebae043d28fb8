#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

/// Tells the player when their progress does not reach the disk (a full
/// disk, a folder that refuses the file, a save that could not be read and is
/// left alone): while it lasts, a label of its template stands under its
/// object (the canvas). The game tries again at every level's end, and the
/// label goes once a save succeeds.
class SaveWarning final : public engine::Component {
public:
    engine::TemplateRef label;  ///< designer: the label shown (a text element)

    static void Describe(engine::Fields<SaveWarning>& f);

    void OnCreate() override;
    void OnFrame() override;

    /// The text the label shows now; empty while saves succeed.
    std::string Shown() const;

private:
    engine::Ref<engine::GameObject> shown_;
};
