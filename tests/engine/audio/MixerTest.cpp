#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MasterBus.h"

using namespace engine;
using namespace audio_test;

namespace {

constexpr int kRate = AudioMixer::kSampleRate;

TEST(Mixer, SilentUntilAClipPlaysThenItsSoundUntilItEnds) {
    AudioMixer mixer;
    AudioClip clip = Constant(0.5f, 0.1f, 0);
    EXPECT_EQ(Energy(Mix(mixer, 512)), 0);

    VoiceId voice = mixer.Play(clip, {});
    ASSERT_TRUE(voice);
    auto sound = Mix(mixer, kRate / 20);  // half the clip
    EXPECT_FLOAT_EQ(sound[0], 0.5f);
    EXPECT_FLOAT_EQ(sound.back(), 0.5f);
    Mix(mixer, kRate / 20);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(Energy(Mix(mixer, 512)), 0);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(Mixer, GainsPitchAndLoopsShapeTheVoice) {
    AudioMixer mixer;
    AudioClip clip = Constant(0.5f, 0.1f, 0);
    mixer.Play(clip, {.left = 1, .right = 0.25f});
    auto panned = Mix(mixer, 16);
    EXPECT_FLOAT_EQ(panned[0], 0.5f);
    EXPECT_FLOAT_EQ(panned[1], 0.125f);

    mixer.StopAll();
    VoiceId fast = mixer.Play(clip, {.pitch = 2});
    Mix(mixer, kRate / 20 + 1);  // an octave up, the clip lasts half as long
    EXPECT_FALSE(mixer.IsPlaying(fast));

    VoiceId loop = mixer.Play(clip, {.loop = true});
    Mix(mixer, kRate);  // ten times the clip
    EXPECT_TRUE(mixer.IsPlaying(loop));
    mixer.Stop(loop);
    EXPECT_FALSE(mixer.IsPlaying(loop));
}

TEST(Mixer, BurstsStayUnderTheVoiceCapAndTheClipsStartLimit) {
    AudioMixer mixer(8);
    std::vector<AudioClip> clips;
    for (int i = 0; i < 20; ++i) clips.push_back(Constant(0.9f, 1, i));
    for (const AudioClip& c : clips) mixer.Play(c, {});
    EXPECT_EQ(mixer.activeVoices(), 8);
    EXPECT_EQ(mixer.stats().stolen, 12);
    // The newest starts took the place of the oldest.
    EXPECT_EQ(mixer.VoicesOf(clips.front()), 0);
    EXPECT_EQ(mixer.VoicesOf(clips.back()), 1);
    auto loud = Mix(mixer, 1024);
    MasterBus master(kRate);
    master.Process(loud.data(), 1024);
    EXPECT_LE(Peak(loud), MasterBus::kCeiling + 1e-6f);  // eight loud voices are held under the ceiling

    // Thirty deaths in one frame start once; a 26-a-second gun at 14 starts a second sounds 14 times.
    AudioMixer limited;
    AudioClip death = Constant(0.3f, 0.05f, 0, 10);
    for (int i = 0; i < 30; ++i) limited.Play(death, {});
    EXPECT_EQ(limited.stats().starts, 1);
    EXPECT_EQ(limited.stats().limited, 29);
    AudioClip shot = Constant(0.3f, 0.05f, 1, 14);
    const int frameFrames = kRate / 60;
    long startsBefore = limited.stats().starts;
    for (int frame = 0; frame < 60; ++frame) {
        for (int s = frame * 26 / 60; s < (frame + 1) * 26 / 60; ++s) limited.Play(shot, {});
        Mix(limited, frameFrames);
    }
    EXPECT_NEAR(limited.stats().starts - startsBefore, 14, 1);
}

TEST(Mixer, LoopsAreNeverCutForAOneShot) {
    AudioMixer mixer(2);
    AudioClip music = Constant(0.2f, 1, 0), shot = Constant(0.2f, 1, 1);
    VoiceId a = mixer.Play(music, {.loop = true}), b = mixer.Play(music, {.loop = true});
    EXPECT_FALSE(mixer.Play(shot, {}));
    EXPECT_TRUE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(b));
}

TEST(Mixer, MuteAndVolumesGlideWithoutAClick) {
    AudioMixer mixer;
    AudioClip clip = Constant(0.5f, 1, 0), tune = Constant(0.5f, 1, 1);
    // Before anything sounds a change is at once: there is nothing to glide.
    mixer.SetMasterVolume(0.5f);
    mixer.Play(clip, {.loop = true});
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 0.25f);

    // The left ear of the first `frames` frames after a change.
    auto leftAfter = [&](auto change, int frames) {
        change();
        auto s = Mix(mixer, frames);
        std::vector<float> left;
        for (size_t i = 0; i < s.size(); i += 2) left.push_back(s[i]);
        return left;
    };
    // Every change reaches its level between 10 and 20 ms later, in small steps.
    auto expectGlide = [&](const std::vector<float>& left, float from, float to) {
        float biggestStep = 0;
        for (size_t i = 1; i < left.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(left[i] - left[i - 1]));
        EXPECT_LT(biggestStep, std::fabs(to - from) / (0.010f * kRate));
        EXPECT_GT(std::fabs(left[static_cast<size_t>(0.009f * kRate)] - to), 0.05f * std::fabs(to - from)) << "not yet";
        EXPECT_FLOAT_EQ(left[static_cast<size_t>(0.020f * kRate)], to);
    };
    expectGlide(leftAfter([&] { mixer.SetMuted(true); }, kRate / 40), 0.25f, 0);
    EXPECT_EQ(Energy(Mix(mixer, 512)), 0);
    expectGlide(leftAfter([&] { mixer.SetMuted(false); }, kRate / 40), 0, 0.25f);
    expectGlide(leftAfter([&] { mixer.SetMasterVolume(7); }, kRate / 40), 0.25f, 0.5f);
    EXPECT_EQ(mixer.masterVolume(), 1);

    // The music and the effects have volumes of their own.
    mixer.Play(tune, {.loop = true, .bus = AudioBus::Music});
    mixer.SetBusVolume(AudioBus::Music, 0.5f);
    mixer.SetBusVolume(AudioBus::Effects, 0);
    Mix(mixer, kRate / 40);
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 0.25f);
    EXPECT_EQ(mixer.busVolume(AudioBus::Effects), 0);
}

TEST(Mixer, AStoppedOrDisplacedVoiceFadesOutAtOnce) {
    AudioMixer mixer(1);
    AudioClip a = Constant(0.3f, 1, 0), b = Constant(0.3f, 1, 1);
    VoiceId first = mixer.Play(a, {});
    Mix(mixer, 64);
    mixer.Stop(first);
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_EQ(mixer.activeVoices(), 0);
    auto fade = Mix(mixer, kRate / 100);
    EXPECT_GT(fade[0], 0.29f);
    EXPECT_NEAR(fade[2 * (kRate / 400)], 0.15f, 0.01f);  // halfway down after 2.5 ms
    EXPECT_EQ(fade.back(), 0);

    // A voice that gives way under the cap fades the same way while the new one plays.
    mixer.Play(a, {});
    Mix(mixer, 64);
    VoiceId second = mixer.Play(b, {});
    EXPECT_EQ(mixer.stats().stolen, 1);
    EXPECT_EQ(mixer.VoicesOf(a), 0);
    EXPECT_TRUE(mixer.IsPlaying(second));
    auto both = Mix(mixer, kRate / 100);
    EXPECT_GT(both[0], 0.59f);
    EXPECT_FLOAT_EQ(both.back(), 0.3f);

    // A refused start leaves the voice it would replace playing.
    AudioClip limited = Constant(0.5f, 1, 2, 2);
    VoiceId running = mixer.Play(limited, {}, second);
    ASSERT_TRUE(running);
    EXPECT_FALSE(mixer.Play(limited, {}, running));
    EXPECT_TRUE(mixer.IsPlaying(running));
}

TEST(Mixer, PitchSpreadVariesEachStartAndRepeatsRunToRun) {
    auto lengths = [] {
        AudioMixer mixer;
        AudioClip clip = Constant(0.5f, 0.1f, 0);
        std::vector<int> framesHeard;
        for (int i = 0; i < 5; ++i) {
            mixer.Play(clip, {.pitchSpread = 0.3f});
            int n = 0;
            while (mixer.activeVoices()) {
                Mix(mixer, 64);
                n += 64;
            }
            framesHeard.push_back(n);
        }
        return framesHeard;
    };
    auto first = lengths();
    EXPECT_EQ(first, lengths());
    EXPECT_NE(first[0], first[1]);
    for (int n : first) {  // a tenth of a second played 0.7 to 1.3 times as fast
        EXPECT_GE(n, kRate / 10 / 1.3 - 64);
        EXPECT_LE(n, kRate / 10 / 0.7 + 64);
    }
}

}  // namespace

TEST(Mixer, AdvancingMovesVoicesOnExactlyAsMixingDoes) {
    // Clips that end inside a block, loop at odd steps, or are shorter than a step.
    struct Case {
        float seconds, pitch;
        bool loop;
    };
    const Case cases[] = {{0.05f, 1, false}, {0.031f, 1.37f, false}, {0.02f, 0.73f, true}, {3.0f / kRate, 5, true}};
    std::vector<AudioClip> clips;
    for (const Case& c : cases) clips.push_back(Constant(0.1f, c.seconds, static_cast<int>(clips.size())));
    AudioMixer mixed, advanced;
    std::vector<VoiceId> mixedVoices, advancedVoices;
    for (size_t i = 0; i < clips.size(); ++i) {
        VoiceSettings settings{.pitch = cases[i].pitch, .loop = cases[i].loop};
        mixedVoices.push_back(mixed.Play(clips[i], settings));
        advancedVoices.push_back(advanced.Play(clips[i], settings));
    }
    for (int block : {512, 512, 97, 512, 1, 300, 512, 512}) {
        Mix(mixed, block);
        advanced.Advance(block);
        for (size_t i = 0; i < clips.size(); ++i)
            EXPECT_EQ(advanced.IsPlaying(advancedVoices[i]), mixed.IsPlaying(mixedVoices[i])) << "clip " << i;
    }
    EXPECT_EQ(advanced.stats().framesMixed, mixed.stats().framesMixed);
    EXPECT_EQ(advanced.stats().peak, 0);  // nothing was written
    EXPECT_EQ(Mix(advanced, 256), Mix(mixed, 256));  // the loops stand at the same place
}

namespace {

/// A constant clip of a given weight.
AudioClip Weighted(float level, float seconds, int id, int priority, int maxVoices = 0) {
    AudioClip c = Constant(level, seconds, id);
    c.priority = priority;
    c.maxVoices = maxVoices;
    return c;
}

TEST(Mixer, WeightierSoundsKeepTheirVoices) {
    AudioMixer mixer(2);
    AudioClip crowd = Weighted(0.1f, 1, 0, 0), shot = Weighted(0.1f, 1, 1, 1), hit = Weighted(0.1f, 1, 2, 2);
    mixer.Play(crowd, {});
    mixer.Play(hit, {});
    VoiceId second = mixer.Play(shot, {});  // the crowd gives way
    EXPECT_TRUE(second);
    EXPECT_EQ(mixer.VoicesOf(crowd), 0);
    EXPECT_FALSE(mixer.Play(crowd, {}));  // less than anything playing: refused
    EXPECT_EQ(mixer.stats().limited, 1);
    EXPECT_TRUE(mixer.Play(hit, {}));     // the shot gives way, the hit stays
    EXPECT_EQ(mixer.VoicesOf(hit), 2);

    // A clip held to two voices: its newest start takes its oldest voice.
    AudioMixer roomy;
    AudioClip death = Weighted(0.1f, 1, 3, 0, 2);
    std::vector<VoiceId> deaths;
    for (int i = 0; i < 3; ++i) deaths.push_back(roomy.Play(death, {}));
    EXPECT_EQ(roomy.VoicesOf(death), 2);
    EXPECT_FALSE(roomy.IsPlaying(deaths[0]));
    EXPECT_TRUE(roomy.IsPlaying(deaths[2]));
}

TEST(Mixer, ALeadSoundDucksTheRestWhileItPlays) {
    AudioMixer mixer;
    AudioClip music = Weighted(0.2f, 1, 0, 1), shot = Weighted(0.2f, 1, 1, 1), jingle = Weighted(0.2f, 0.3f, 2, 2);
    mixer.Play(music, {.loop = true, .bus = AudioBus::Music});
    mixer.Play(shot, {.right = 0});  // the shot on the left ear only, the jingle on the right
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 0.4f);
    mixer.Play(jingle, {.left = 0});
    auto ducked = Mix(mixer, kRate / 10);
    EXPECT_NEAR(ducked[ducked.size() - 2], 0.4f * AudioMixer::kDuckGain, 0.01f);  // music and shot turned down
    EXPECT_NEAR(ducked.back(), 0.2f + 0.2f * AudioMixer::kDuckGain, 0.01f);     // the jingle in full
    Mix(mixer, kRate);  // the jingle is over: the rest comes back
    EXPECT_NEAR(Mix(mixer, 4)[0], 0.2f, 0.01f) << "the music alone, the shot has ended";
}

TEST(Mixer, TellsItsObserverOfEveryStartRefusalStopAndEnd) {
    AudioMixer mixer(1);
    AudioClip shot = Weighted(0.1f, 0.01f, 0, 1), crowd = Weighted(0.1f, 1, 1, 0);
    shot.name = "shot";
    crowd.name = "crowd";
    std::vector<std::string> told;
    mixer.SetObserver([&](const VoiceEvent& e) {
        const char* kinds[] = {"start", "refused", "stop", "end", "stolen"};
        told.push_back(std::string(kinds[static_cast<int>(e.kind)]) + " " + e.clip->name + " " + std::to_string(e.voices));
    });
    mixer.Play(shot, {});
    EXPECT_FALSE(mixer.Play(crowd, {}));
    Mix(mixer, kRate / 50);
    VoiceId c = mixer.Play(crowd, {});
    mixer.Play(shot, {});
    mixer.Stop(c);
    EXPECT_EQ(told, (std::vector<std::string>{"start shot 1", "refused crowd 1", "end shot 0", "start crowd 1",
                                              "stolen crowd 0", "start shot 1"}));
    EXPECT_FALSE(mixer.IsPlaying(c));
}

}  // namespace
