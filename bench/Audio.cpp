// Mixer costs: one 60 fps frame of sound (800 stereo frames) with every voice
// busy, as a share of the frame's 16.7 ms, beside a plain loop that sums the
// same clips without pitch or gains, and what the master bus (offset filter
// and look-ahead limiter) adds to a frame; and the heap allocations
// of a mixed block (there should be none), while voices start, end and are
// stolen under the cap.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <chrono>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MasterBus.h"
#include "engine/audio/SoundSynth.h"

namespace {

using namespace engine;

constexpr int kFrameFrames = AudioMixer::kSampleRate / 60;
constexpr double kFrameSeconds = 1.0 / 60;

/// The game's kind of sound: a swept square and noise, 0.2 s.
std::unique_ptr<AudioClip> ShotClip(int id) {
    std::string error;
    auto clip = SoundSynth::Render(nlohmann::json::parse(R"({"layers": [
        {"wave": "square", "duration": 0.15, "frequency": [1300, 400]},
        {"wave": "noise", "duration": 0.1, "lowpass": 4000, "volume": 0.4}]})"), error);
    clip->id = id;
    return clip;
}

/// Times the benchmark's loop to give the mean iteration as a percentage of a 60 fps frame.
class FrameShare {
public:
    double Percent(const benchmark::State& state) const {
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        return 100 * seconds / static_cast<double>(state.iterations()) / kFrameSeconds;
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

void BM_MixFrameAtTheVoiceCap(benchmark::State& state) {
    AudioMixer mixer;
    auto clip = ShotClip(0);
    for (int i = 0; i < mixer.voiceCap(); ++i)
        mixer.Play(*clip, {.left = 0.7f, .right = 0.4f, .pitch = 1 + 0.01f * static_cast<float>(i), .loop = true});
    std::vector<float> out(2 * kFrameFrames);
    FrameShare share;
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrameFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.activeVoices();
    state.counters["percentOfFrame"] = share.Percent(state);
}
BENCHMARK(BM_MixFrameAtTheVoiceCap);

/// A frame through the master bus, loud enough that the limiter works all along.
void BM_MasterBusFrame(benchmark::State& state) {
    MasterBus master(AudioMixer::kSampleRate);
    std::vector<float> loud(2 * kFrameFrames), out(2 * kFrameFrames);
    for (size_t i = 0; i < loud.size(); ++i) loud[i] = 1.5f * static_cast<float>((i * 7919) % 1000) / 1000 - 0.75f;
    FrameShare share;
    for (auto _ : state) {
        out = loud;
        master.Process(out.data(), kFrameFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["percentOfFrame"] = share.Percent(state);
}
BENCHMARK(BM_MasterBusFrame);

/// The floor: the same samples added into two ears, nothing else.
void BM_PlainSumOfTheSameClips(benchmark::State& state) {
    auto clip = ShotClip(0);
    const int voices = AudioMixer::kDefaultVoiceCap;
    std::vector<size_t> position(voices, 0);
    std::vector<float> out(2 * kFrameFrames);
    const std::vector<float>& s = clip->samples();
    FrameShare share;
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (int v = 0; v < voices; ++v) {
            size_t& p = position[static_cast<size_t>(v)];
            for (int i = 0; i < kFrameFrames; ++i) {
                out[2 * i] += s[p];
                out[2 * i + 1] += s[p];
                if (++p == s.size()) p = 0;
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["percentOfFrame"] = share.Percent(state);
}
BENCHMARK(BM_PlainSumOfTheSameClips);

/// A burst each frame: a gun's shots, limited, and a crowd of deaths over a
/// full mixer, so voices start, end and are stolen between blocks.
void BM_MixedBlockAllocations(benchmark::State& state) {
    AudioMixer mixer;
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (int i = 0; i < 40; ++i) {
        clips.push_back(ShotClip(i));
        clips.back()->maxStartsPerSecond = 14;
    }
    std::vector<float> out(2 * 512);
    for (const auto& c : clips) mixer.Play(*c, {});  // the first start of each clip books its place
    mixer.Mix(out.data(), 512);
    long before = bench::HeapAllocations();
    long blocks = 0;
    for (auto _ : state) {
        for (const auto& c : clips) mixer.Play(*c, {.pitchSpread = 0.1f});
        mixer.Mix(out.data(), 512);
        ++blocks;
    }
    state.counters["allocsPerBlock"] = static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(blocks);
    state.counters["stolen"] = static_cast<double>(mixer.stats().stolen);
    state.counters["peak"] = mixer.stats().peak;
}
BENCHMARK(BM_MixedBlockAllocations);

}  // namespace

BENCHMARK_MAIN();
