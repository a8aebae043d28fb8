#pragma once

namespace engine {

/// The stand-in character's pose at one moment: angles in degrees, lengths
/// in the figure's units (it is 2 high).
struct FigurePose {
    float lift = 0;        ///< the whole body raised (bobbing, jumping)
    float lean = 0;        ///< forward tilt of the body about the hips
    float fall = 0;        ///< backwards tilt of the whole figure about its feet
    float leftLeg = 0;     ///< forward swing of each leg about the hip
    float rightLeg = 0;
    float leftArm = 0;     ///< forward swing of each arm about the shoulder
    float rightArm = 0;
    float armsOut = 0;     ///< both arms raised sideways (180: straight up)
};

}  // namespace engine
