#pragma once

#include "engine/core/Component.h"

/// Plays the AudioSource on its object whenever the Button on its object is
/// clicked: the tap of the interface.
class ClickSound final : public engine::Component {
public:
    void OnCreate() override;
};
