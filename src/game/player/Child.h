#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

/// Makes its object follow a target without being parented to it, keeping
/// the offset and relative orientation it had when following began. With no
/// target (or once the target is gone) it picks up the object tagged
/// "Player", so it survives the level being replaced. Any position axis and
/// the rotation may be frozen.
///
/// It follows in the late frame, after the target has moved; offsets are
/// never measured while a level is loading.
class Child final : public engine::Component {
public:
    static constexpr const char* DEFAULT_PARENT_TAG = "Player";

    static void Describe(engine::Fields<Child>& f);

    engine::GameObject* Parent() const { return parent.get(); }
    /// A new target: the offsets are measured again against it.
    void SetParent(engine::GameObject* target);
    /// A target is set and still exists.
    bool IsInitialized() const { return static_cast<bool>(parent); }
    void Enable() { isEnabled = true; }
    /// Pauses following; unless keepInitialDistance the offsets are measured
    /// afresh when it is enabled again.
    void Disable();

    void OnCreate() override;
    void OnLateFrame() override;

private:
    void MeasureOffsets();
    void Follow();

    engine::Ref<engine::GameObject> parent;
    bool enabledFromStart = true;
    /// Never measure offsets: keep earlier ones (or zero, right on the target).
    bool keepInitialDistance = false;
    bool freezeXPosition = false;
    bool freezeYPosition = false;
    bool freezeZPosition = false;
    bool freezeRotation = false;
    engine::Vector3 pos;  ///< the object's position in the target's local space
    engine::Vector3 fw;   ///< its forward in the target's local space
    engine::Vector3 up;   ///< its up in the target's local space
    bool firstInitialized = false;
    bool isEnabled = true;
};
