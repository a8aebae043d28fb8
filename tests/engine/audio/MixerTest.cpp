#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "engine/audio/AudioMixer.h"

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
    EXPECT_LE(Peak(Mix(mixer, 1024)), 1.0f);  // eight loud voices bend, never clip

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

TEST(Mixer, MuteSilencesAndTheMasterVolumeScales) {
    AudioMixer mixer;
    AudioClip clip = Constant(0.5f, 1, 0);
    mixer.Play(clip, {.loop = true});
    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 0.25f);
    mixer.SetMuted(true);
    EXPECT_EQ(Energy(Mix(mixer, 512)), 0);
    mixer.SetMuted(false);
    mixer.SetMasterVolume(7);
    EXPECT_EQ(mixer.masterVolume(), 1);
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 0.5f);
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
