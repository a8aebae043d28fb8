#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A sound ready to play: mono samples in -1..1 at the mixer's rate, and how
/// often it may start. Its length is known at once; its samples may be made
/// only when first asked for, so a game nobody hears never makes them.
class AudioClip {
public:
    std::string name;  ///< the path it was loaded from ("Sounds/Shot")
    int sampleRate = 48000;
    /// Starts allowed per second, so a gun's rattle or a crowd of deaths stays
    /// pleasant; 0 for no limit.
    float maxStartsPerSecond = 0;
    /// Voices it may sound in at once, its oldest giving way; 0 for no limit.
    int maxVoices = 0;
    /// Which sounds keep their voices when too many play: the higher the
    /// weightier. At the mixer's lead priority it ducks the rest.
    int priority = 1;
    /// Each start varies the pitch by up to this fraction either way.
    float pitchSpread = 0;
    int id = 0;  ///< unique per loaded clip; the mixer keys its per-clip state by it

    AudioClip() = default;
    explicit AudioClip(std::vector<float> samples) : frames_(samples.size()), samples_(std::move(samples)) {}
    /// A clip of `frames` samples that `make` makes the first time they are needed.
    AudioClip(size_t frames, std::function<std::vector<float>()> make) : frames_(frames), make_(std::move(make)) {}

    size_t frames() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate); }
    bool made() const { return !make_; }
    /// Exactly frames() samples, made now if they were not yet.
    const std::vector<float>& samples() const {
        if (make_) {
            samples_ = make_();
            samples_.resize(frames_);
            make_ = nullptr;
        }
        return samples_;
    }

private:
    size_t frames_ = 0;
    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> make_;
};

}  // namespace engine
