#pragma once

namespace engine {

/// The share of the screen's resolution the 3D scene is drawn at, chosen
/// from the frame times: a phone with a dense screen that cannot hold the
/// frame rate draws the scene at a lower resolution (never below half the
/// screen's), while the overlay stays at the screen's own. It steps down
/// after a second of slow frames and back up after three seconds of quick ones.
class SceneResolution {
public:
    static constexpr float kLowest = 0.5f;
    static constexpr float kStep = 0.125f;
    static constexpr float kSlowFrame = 1.0f / 40;  ///< seconds: slower than this lowers the scale
    static constexpr float kQuickFrame = 1.0f / 55; ///< seconds: quicker than this raises it

    /// Takes the duration of the frame just shown, in real seconds.
    void AddFrame(float seconds);
    float scale() const { return scale_; }

private:
    float scale_ = 1;
    float averageFrame_ = 0;  ///< seconds, smoothed over about ten frames
    float slowFor_ = 0, quickFor_ = 0;  ///< seconds the average has been slow or quick
};

}  // namespace engine
