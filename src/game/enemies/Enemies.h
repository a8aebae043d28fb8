#pragma once

#include "engine/core/Component.h"

/// The container of a level's live enemies: every child of its object is
/// one. The spawner counts them to know whether the field is clear; an
/// enemy destroyed this frame still counts until the frame's end.
class Enemies final : public engine::Component {
public:
    /// The container of the running level; set at creation.
    static inline Enemies* instance = nullptr;

    int GetNumberOfEnemies() const;

    ~Enemies() override;
    void OnCreate() override { instance = this; }
};
