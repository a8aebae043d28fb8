#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Makes a clip from a sound's description: layers of tones and noise, each
/// shaped by an attack-decay-sustain-release envelope, swept in pitch and in
/// tone, played once or as a tune of named notes.
///
///     {"volume": 0.8, "maxStartsPerSecond": 12, "maxVoices": 3, "priority": 1, "pitchSpread": 0.05,
///      "layers": [
///        {"wave": "square", "duration": 0.06, "frequency": [900, 300], "duty": 0.3,
///         "envelope": {"attack": 0.002, "decay": 0.03, "sustain": 0.4, "release": 0.04}},
///        {"wave": "noise", "start": 0.01, "duration": 0.05, "lowpass": [6000, 800], "volume": 0.4},
///        {"wave": "triangle", "notes": ["C5", "E5", "-", "G5"], "step": 0.12}]}
///
/// Waves: sine, square, triangle, saw, noise (white, or held at "frequency"
/// for a coarser crunch); the square and the saw are band-limited, and the
/// square is centred on zero at any duty. A "length" makes the clip exactly that long, and
/// what sounds past its end wraps round to the start, so loops are seamless.
/// A sound whose layers add up past full scale is turned down as a whole.
/// "maxVoices", "priority" (0..3, 1 by default) and "pitchSpread" say how the
/// mixer plays it (see AudioClip).
class SoundSynth {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr float kMaxLength = 30;  ///< seconds; longer descriptions are refused

    /// The clip, or null with `error` set to the JSON path and what is wrong.
    /// The description is read and checked now; the samples are made when
    /// the clip's are first asked for.
    static std::unique_ptr<AudioClip> Render(const nlohmann::json& sound, std::string& error);
};

}  // namespace engine
