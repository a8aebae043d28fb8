/*
 * Turns a JSON sound description into a clip in two stages. Render first reads and checks
 * everything through one Reader, and flattens each layer, tune or single tone, into Notes with
 * absolute start times. The samples come later, from the function handed to the clip: Synthesise
 * adds every note into one buffer through RenderNote, then scales the sum. That function owns the
 * layers and seeds its noise from layer and note numbers, so it needs nothing more from the JSON
 * and gives the same samples each time.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;

    /// The level `t` seconds into a note held for `held` seconds.
    float LevelAt(float t, float held) const {
        // The fall starts from the level reached at `held`, not from sustain, so a note let go
        // early does not jump: held 0.004 s of a 0.01 s attack, it fades from 0.4.
        if (t >= held) {
            float fall = release > 0 ? 1 - (t - held) / release : 0;
            return std::max(fall, 0.0f) * HeldLevel(held);
        }
        return HeldLevel(t);
    }
    // The strict comparisons skip a stage of length 0, so neither division is by zero. With the
    // defaults, 0.03 s is halfway through the decay: 1 - 0.3 * 0.5 = 0.85.
    float HeldLevel(float t) const {
        if (t < attack) return t / attack;
        t -= attack;
        if (t < decay) return 1 + (sustain - 1) * (t / decay);
        return sustain;
    }
};

/// A value fixed or swept from its first to its second number over a note.
struct Sweep {
    float from = 0, to = 0;
    float At(float progress) const {
        if (from == to) return from;
        // The ratio below needs both ends above 0. Halfway from 900 to 300 it gives about 520,
        // where a straight line gives 600.
        if (from <= 0 || to <= 0) return from + (to - from) * progress;
        return from * std::pow(to / from, progress);  // even steps to the ear
    }
};

struct Note {
    float start, held;
    Sweep frequency;
};

struct Layer {
    Wave wave = Wave::Sine;
    Envelope envelope;
    float volume = 1;
    float duty = 0.5f;
    std::optional<Sweep> lowpass;
    std::vector<Note> notes;
};

/// Reads a description, keeping the JSON path of the first fault.
class Reader {
public:
    std::string error;

    // An absent key is no fault: `out` keeps what the caller put there, which makes that the
    // default. Callers stop at the first false, so `error` holds the first fault.
    bool Number(const nlohmann::json& object, const char* key, const std::string& path, float& out, float min,
                float max) {
        if (!object.contains(key)) return true;
        const auto& v = object[key];
        // Compared as read: a double beyond a float's range has no float value.
        if (!v.is_number() || v.get<double>() < min || v.get<double>() > max)
            return Fail(path + "/" + key, "expected a number from " + Text(min) + " to " + Text(max));
        out = v.get<float>();
        return true;
    }
    /// A number, or [from, to] for a sweep.
    bool SweepOf(const nlohmann::json& object, const char* key, const std::string& path, std::optional<Sweep>& out) {
        // An absent key leaves `out` empty, which ReadLayer takes as no frequency given and
        // RenderNote as no filter.
        if (!object.contains(key)) return true;
        const auto& v = object[key];
        // The upper limit is half of kSampleRate, the most the samples can hold. Refusing 0 keeps
        // that value free to mean white noise in RenderNote.
        auto hz = [](const nlohmann::json& n) { return n.is_number() && n.get<double>() > 0 && n.get<double>() < 24000; };
        if (hz(v)) {
            out = Sweep{v.get<float>(), v.get<float>()};
        } else if (v.is_array() && v.size() == 2 && hz(v[0]) && hz(v[1])) {
            out = Sweep{v[0].get<float>(), v[1].get<float>()};
        } else {
            return Fail(path + "/" + key, "expected a frequency in Hz, or [from, to]");
        }
        return true;
    }
    bool Fail(const std::string& path, const std::string& what) {
        error = path + ": " + what;
        return false;
    }

private:
    static std::string Text(float v) {
        // std::to_string writes six decimals, so 0.01 comes as "0.010000" and is trimmed to
        // "0.01". The decimal point stops the trimming, so 30 keeps its own zero.
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
};

std::optional<Wave> WaveNamed(const std::string& name) {
    static const std::array<std::pair<const char*, Wave>, 5> waves{
        {{"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
         {"noise", Wave::Noise}}};
    for (const auto& [n, w] : waves)
        if (name == n) return w;
    return std::nullopt;
}

/// "A4" is 440 Hz; "C#5", "Bb3" and octaves from -1 to 9 are understood.
std::optional<float> NoteFrequency(const std::string& name) {
    // Semitones above C, because octave numbers change at C and not at A.
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = semitones[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
    std::string octaveText = name.substr(i);
    // Only "-1" or a single digit gets through, so std::stoi below cannot throw.
    if (octaveText != "-1" && (octaveText.size() != 1 || !std::isdigit(static_cast<unsigned char>(octaveText[0]))))
        return std::nullopt;
    // MIDI numbering, where A4 is 69. "Bb3" gives 12 * 4 + 10 = 58, eleven semitones below A4,
    // about 233 Hz.
    int midi = 12 * (std::stoi(octaveText) + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12);
}

bool ReadEnvelope(Reader& r, const nlohmann::json& layer, const std::string& path, Envelope& out) {
    if (!layer.contains("envelope")) return true;
    const auto& e = layer["envelope"];
    const std::string at = path + "/envelope";
    if (!e.is_object()) return r.Fail(at, "expected {attack, decay, sustain, release}");
    return r.Number(e, "attack", at, out.attack, 0, 10) && r.Number(e, "decay", at, out.decay, 0, 10) &&
           r.Number(e, "sustain", at, out.sustain, 0, 1) && r.Number(e, "release", at, out.release, 0, 10);
}

bool ReadNotes(Reader& r, const nlohmann::json& layer, const std::string& path, float start, Layer& out) {
    float step = 0.125f;
    if (!r.Number(layer, "step", path, step, 0.01f, 10)) return false;
    // Without a "duration" each note is held for a full step, and its release then sounds over the
    // next one.
    float held = step;
    if (!r.Number(layer, "duration", path, held, 0.001f, 10)) return false;
    const auto& notes = layer["notes"];
    if (!notes.is_array()) return r.Fail(path + "/notes", "expected a list of note names such as \"C5\" or \"-\"");
    for (size_t i = 0; i < notes.size(); ++i) {
        const std::string at = path + "/notes/" + std::to_string(i);
        if (!notes[i].is_string()) return r.Fail(at, "expected a note name such as \"C5\", or \"-\" for a rest");
        const std::string name = notes[i].get<std::string>();
        if (name == "-") continue;
        auto hz = NoteFrequency(name);
        if (!hz) return r.Fail(at, "unknown note '" + name + "'");
        // The start comes from the place in the list, so a rest still takes up its step: with a
        // step of 0.12, the fourth entry starts 0.36 s after the layer does.
        out.notes.push_back({start + static_cast<float>(i) * step, held, {*hz, *hz}});
    }
    return true;
}

bool ReadLayer(Reader& r, const nlohmann::json& layer, const std::string& path, Layer& out) {
    if (!layer.is_object()) return r.Fail(path, "expected a layer object");
    if (!layer.contains("wave") || !layer["wave"].is_string())
        return r.Fail(path + "/wave", "expected sine, square, triangle, saw or noise");
    auto wave = WaveNamed(layer["wave"].get<std::string>());
    if (!wave) return r.Fail(path + "/wave", "unknown wave '" + layer["wave"].get<std::string>() + "'");
    out.wave = *wave;
    float start = 0;
    if (!r.Number(layer, "start", path, start, 0, SoundSynth::kMaxLength) ||
        !r.Number(layer, "volume", path, out.volume, 0, 4) || !r.Number(layer, "duty", path, out.duty, 0.01f, 0.99f) ||
        !ReadEnvelope(r, layer, path, out.envelope) || !r.SweepOf(layer, "lowpass", path, out.lowpass))
        return false;
    // In a tune "duration" is the hold of each note, and "frequency" is not read.
    if (layer.contains("notes")) return ReadNotes(r, layer, path, start, out);

    std::optional<Sweep> frequency;
    if (!r.SweepOf(layer, "frequency", path, frequency)) return false;
    // Noise without a frequency goes on with a Sweep of 0, which RenderNote plays as white noise.
    if (!frequency && out.wave != Wave::Noise) return r.Fail(path + "/frequency", "a tone needs a frequency");
    float held = 0;
    // Number would accept a missing key and leave `held` at 0, by which RenderNote would then
    // divide.
    if (!layer.contains("duration")) return r.Fail(path + "/duration", "expected the seconds the layer is held");
    if (!r.Number(layer, "duration", path, held, 0.001f, SoundSynth::kMaxLength)) return false;
    out.notes.push_back({start, held, frequency.value_or(Sweep{})});
    return true;
}

/// A small deterministic generator: the same description always sounds the same.
struct NoiseSource {
    uint32_t state;
    float Next() {
        // Unsigned overflow wraps by definition, so the sequence is the same on every platform.
        // The top 24 bits are used, as the low bits of such a generator repeat soonest; divided by
        // 2^23 less 1, they span -1 up to just under 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

/// The correction that rounds off a wave's jump from -1 to 1 at phase 0 over
/// one sample either side, so a square or a saw carries no energy past
/// what the sample rate can hold (polynomial band-limited steps).
float PolyBlep(float phase, float step) {
    // Just after the jump the correction runs from -1 back to 0, and just before it, below, from 0
    // up to 1. At phase 0 a wave at 1 thus becomes 0, the middle of its jump. A downward jump
    // subtracts the same curve.
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const float t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

/// One sample of a wave at `phase` (0..1) advancing by `step` a sample. The
/// square is centred on zero whatever its duty, so no sound carries an offset.
float Oscillator(Wave wave, float phase, float step, float duty, NoiseSource& noise, float& held, float& lastPhase) {
    switch (wave) {
        case Wave::Sine: return std::sin(2 * kPi * phase);
        case Wave::Square: {
            // The phase counted from the falling edge, so PolyBlep finds that edge at its own
            // phase 0.
            float fall = phase - duty;
            if (fall < 0) fall += 1;
            // The last term removes the wave's mean, 2 * duty - 1. At duty 0.3 the levels become
            // 1.4 and -0.6, and 0.3 * 1.4 equals 0.7 * 0.6.
            return (phase < duty ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(fall, step) - (2 * duty - 1);
        }
        // It has corners but no jumps, so it needs no PolyBlep.
        case Wave::Triangle: return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Saw: return 2 * phase - 1 - PolyBlep(phase, step);
        case Wave::Noise:
            // Held noise draws a new value once per cycle; white noise every sample.
            if (phase < lastPhase || lastPhase < 0) held = noise.Next();
            lastPhase = phase;
            return held;
    }
    return 0;
}

// Adds one note to what `out` already holds, so notes and layers may overlap. Oscillator and
// filter state are local, so each note starts afresh.
void RenderNote(const Layer& layer, const Note& note, uint32_t seed, std::vector<float>& out, bool wrap) {
    const float rate = static_cast<float>(SoundSynth::kSampleRate);
    const float span = note.held + layer.envelope.release;
    const auto first = static_cast<size_t>(note.start * rate);
    const auto count = static_cast<size_t>(span * rate);
    const bool white = layer.wave == Wave::Noise && note.frequency.from <= 0;
    // A lastPhase of -1 makes held noise draw its first value at once, and a lastCutoff of -1
    // matches no real cutoff, so the first sample sets the smoothing.
    NoiseSource noise{seed};
    float phase = 0, held = 0, lastPhase = -1, filtered = 0, lastCutoff = -1, smoothing = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Sweeps finish when the hold ends; through the release, progress stays at 1 and pitch and
        // cutoff keep their last values.
        const float progress = std::min(t / note.held, 1.0f);
        // At half a cycle a sample or less, a phase that wraps is always smaller than the one
        // before, which is how Oscillator spots a new cycle of held noise.
        const float step = std::min(note.frequency.At(progress) / rate, 0.5f);
        float v = white ? noise.Next() : Oscillator(layer.wave, phase, step, layer.duty, noise, held, lastPhase);
        if (layer.lowpass) {
            const float cutoff = layer.lowpass->At(progress);
            // The exponential is worked out again only when the cutoff moves, so a fixed filter
            // pays for it once. A cutoff of 6000 Hz gives a smoothing of about 0.54.
            if (cutoff != lastCutoff) {
                lastCutoff = cutoff;
                smoothing = 1 - std::exp(-2 * kPi * cutoff / rate);
            }
            v = filtered += smoothing * (v - filtered);
        }
        size_t index = first + i;
        if (index >= out.size()) {
            // The index only grows, so nothing after this would fit either. With wrap, frame
            // 100000 of a 96000-frame loop lands on 4000.
            if (!wrap) break;
            index %= out.size();
        }
        out[index] += v * layer.envelope.LevelAt(t, note.held) * layer.volume;
        // The phase is summed step by step rather than worked out from t, so a sweep bends the
        // pitch without breaks in the wave. Keeping it in 0..1 also keeps its precision on long
        // notes.
        phase += step;
        phase -= std::floor(phase);
    }
}

/// The samples of a read description.
std::vector<float> Synthesise(const std::vector<Layer>& layers, float volume, bool wrap, size_t frames) {
    std::vector<float> samples(frames, 0.0f);
    for (size_t i = 0; i < layers.size(); ++i)
        for (size_t n = 0; n < layers[i].notes.size(); ++n)
            RenderNote(layers[i], layers[i].notes[n], static_cast<uint32_t>(i * 7919 + n * 104729 + 1), samples, wrap);
    // A sum louder than full scale is turned down as a whole rather than clipped.
    float peak = 0;
    // The peak is measured with the volume applied. Raw samples reaching 2 at volume 0.8 peak at
    // 1.6, so the gain becomes 0.5 and the loudest sample lands on 1.
    for (float v : samples) peak = std::max(peak, std::fabs(v * volume));
    const float gain = peak > 1 ? volume / peak : volume;
    for (float& v : samples) v *= gain;
    return samples;
}

}  // namespace

std::unique_ptr<AudioClip> SoundSynth::Render(const nlohmann::json& sound, std::string& error) {
    Reader r;
    if (!sound.is_object()) {
        error = "/: expected a sound object with \"layers\"";
        return nullptr;
    }
    float volume = 1, length = 0, maxStartsPerSecond = 0, maxVoices = 0, priority = 1, pitchSpread = 0;
    if (!r.Number(sound, "volume", "", volume, 0, 4) ||
        !r.Number(sound, "maxStartsPerSecond", "", maxStartsPerSecond, 0, 1000) ||
        !r.Number(sound, "maxVoices", "", maxVoices, 0, 64) || !r.Number(sound, "priority", "", priority, 0, 3) ||
        !r.Number(sound, "pitchSpread", "", pitchSpread, 0, 0.5f) ||
        !r.Number(sound, "length", "", length, 0, kMaxLength)) {
        error = r.error;
        return nullptr;
    }
    if (!sound.contains("layers") || !sound["layers"].is_array() || sound["layers"].empty()) {
        error = "/layers: expected a list of layers";
        return nullptr;
    }
    std::vector<Layer> layers(sound["layers"].size());
    float end = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (!ReadLayer(r, sound["layers"][i], "/layers/" + std::to_string(i), layers[i])) {
            error = r.error;
            return nullptr;
        }
        // The end includes the release, as RenderNote's span does, so the tail of the last note is
        // not cut off.
        for (const Note& n : layers[i].notes) end = std::max(end, n.start + n.held + layers[i].envelope.release);
    }
    // Checked even when a "length" is given, since RenderNote works through the whole of each note
    // it wraps.
    if (end > kMaxLength) {
        error = "/layers: the sound lasts " + std::to_string(end) + " s, longer than " +
                std::to_string(static_cast<int>(kMaxLength)) + " s";
        return nullptr;
    }
    // A length of 0 counts as none, and the clip then ends with its last release.
    const bool wrap = length > 0;
    // At least one frame, even for a tune made only of rests, so the clip is not empty and the
    // modulo in RenderNote has a divisor.
    const auto frames = std::max<size_t>(1, static_cast<size_t>(std::lround((wrap ? length : end) * kSampleRate)));
    // The layers are moved into the function, so it stays valid after this call returns; `layers`
    // here must not be used again.
    auto clip = std::make_unique<AudioClip>(
        frames, [layers = std::move(layers), volume, wrap, frames] { return Synthesise(layers, volume, wrap, frames); });
    clip->sampleRate = kSampleRate;
    clip->maxStartsPerSecond = maxStartsPerSecond;
    // Read as a float like the other numbers, so a fraction is cut off: 2.7 becomes 2.
    clip->maxVoices = static_cast<int>(maxVoices);
    clip->priority = static_cast<int>(priority);
    clip->pitchSpread = pitchSpread;
    return clip;
}

}  // namespace engine
