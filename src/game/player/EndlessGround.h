#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The ground under the walking player: a short row of equal tiles (the
/// object's children, back to front, evenly spaced along +z). Each time the
/// player walks into one of the tiles' triggers, the rearmost tile moves to
/// the front, so the row never runs out.
class EndlessGround final : public engine::Component {
public:
    /// The ground of the running level; set at creation.
    static inline EndlessGround* instance = nullptr;

    /// Moves the rearmost tile just in front of the foremost one.
    void ShiftLastGround();

    int LastGroundIndex() const { return lastGroundIndex; }
    float GroundDistance() const { return groundDistance; }

    void OnCreate() override;
    ~EndlessGround() override;

private:
    void Initialize();

    std::vector<engine::Ref<engine::GameObject>> grounds;
    int lastGroundIndex = 0;
    float groundDistance = 0;  ///< spacing of the tiles along z
};
