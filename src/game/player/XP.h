#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Rigidbody;
}

/// An XP orb dropped by a killed enemy. It lies where physics puts it until
/// the player comes within reach, then hops back and up for a moment, flies
/// to a point above the player with a quickly rising speed, reports its XP
/// on arrival and shrinks away. Everything it does runs on game time, so
/// orbs stand still while a power-up choice has time stopped.
class XP final : public engine::Component {
public:
    static constexpr float INITIAL_MAGNET_DISTANCE = 50;  ///< units to the target point
    static constexpr float COLLECT_DISTANCE = 1.5f;
    static constexpr float COLLECT_SPEED = 50;   ///< final flying speed, units/s
    static constexpr float TARGET_Y_POS = 2.5f;  ///< final flying height (world y)
    static constexpr int DEFAULT_XP = 10;        ///< an orb's XP when its template sets none
    static constexpr int MAX_XP = 1000;          ///< the most one orb may carry

    enum class XPState : int { Idle = 0, BeingCollected = 1, Collected = 2 };

    static void Describe(engine::Fields<XP>& f);

    int XPAmount() const { return xp; }
    /// The XP one orb of `orbTemplate` gives, read from the template's data
    /// without building an orb; 0 when it carries no XP component.
    static int OrbValue(const engine::Template& orbTemplate);
    XPState State() const { return state; }

    void OnCreate() override;
    void OnFrame() override;

private:
    void StartCollecting();
    void Finish();
    void Fly();

    /// The point flown to, from the target's position: above its head.
    engine::Vector3 TARGET_OFFSET{0, 3, 0};
    int xp = DEFAULT_XP;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Rigidbody> rb;
    XPState state = XPState::Idle;
    engine::Vector3 targetDeltaPosition;
    float magnetDistance = INITIAL_MAGNET_DISTANCE;
    float currentDistanceFromPlayer = 0;
    float collectSpeed = 0;  ///< units/s, tweened; negative at first (the hop back)
    float yPos = 0;          ///< flying height, tweened
};
