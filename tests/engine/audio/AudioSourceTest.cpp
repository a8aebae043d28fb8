/*
 * Checks audio sources inside a running engine by the samples that come out and by the mixer's
 * voice counts and statistics. The fixture puts a listener in the scene, SourceAt adds sources,
 * and sound moves on in one of two ways: MixFrames pulls samples straight from the mixer, while
 * RunFrame lets the whole engine take a step. Both act on the same mixer, so voices left by one
 * step are still heard in the next unless Silence clears them.
 */
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;
using namespace audio_test;

namespace {

constexpr float kFrame = 1.0f / 60;

/// A scene with ears at the origin looking along +z, mixed into silence.
class AudioSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterAudioComponents();
        Debug::SetQuiet(true);
    }
    // Runs after the members are built, so the engine already exists when the listener's object is
    // created.
    void SetUp() override {
        Resources::SetRoot(TEST_FIXTURES_DIR "/audio");
        GameObject::Create("Ears")->AddComponent<AudioListener>();
    }
    // The source keeps a pointer to the clip, so the clip must outlive its use. Pass play as false
    // to change settings such as loop before the sound starts.
    AudioSource* SourceAt(Vector3 position, const AudioClip& clip, bool play = true) {
        GameObject* o = GameObject::Create("Source");
        o->transform().SetPosition(position);
        auto* s = o->AddComponent<AudioSource>();
        s->clip.clip = &clip;
        if (play) s->Play();
        return s;
    }
    std::vector<float> MixFrames(int frames) { return Mix(audio.mixer(), frames); }
    /// Stops every voice and mixes their fades away.
    void Silence() {
        // Stopped voices still sound while they fade, so a hundredth of a second is mixed and
        // thrown away; otherwise their tail would leak into the next measurement.
        audio.mixer().StopAll();
        MixFrames(AudioMixer::kSampleRate / 100);
    }

    Engine engine;
    // Members are built in the order they are declared, so the engine must stay above this
    // reference.
    AudioSystem& audio = engine.AddSystem<AudioSystem>(false);
    // A constant 0.5 makes the expected values easy: at full volume its mean square is 0.5 * 0.5 =
    // 0.25.
    AudioClip tone = Constant(0.5f, 1, 1000);
};

/// Mean square of one ear of interleaved stereo.
double EarEnergy(const std::vector<float>& stereo, int ear) {
    std::vector<float> one;
    // Left and right samples alternate, so starting at 0 or 1 and stepping by two picks out one
    // ear.
    for (size_t i = static_cast<size_t>(ear); i < stereo.size(); i += 2) one.push_back(stereo[i]);
    return Energy(one);
}

TEST_F(AudioSourceTest, DistanceLowersLoudnessAndTheSideLeans) {
    auto loudnessAt = [&](Vector3 p) {
        Silence();
        SourceAt(p, tone);
        auto s = MixFrames(256);
        return std::pair{EarEnergy(s, 0), EarEnergy(s, 1)};
    };
    auto [nearL, nearR] = loudnessAt({0, 0, 5});
    auto [midL, midR] = loudnessAt({0, 0, 40});
    auto [farL, farR] = loudnessAt({0, 0, 120});
    EXPECT_FLOAT_EQ(nearL, 0.25);  // within the full-volume distance
    EXPECT_FLOAT_EQ(nearL, nearR);
    // Energy goes with the square of the gain, so less than a quarter of it means less than half
    // the gain.
    EXPECT_LT(midL, nearL / 4);
    EXPECT_LT(farL, midL / 4);
    EXPECT_GT(farL, 0);
    Silence();
    EXPECT_FALSE(SourceAt({0, 0, 400}, tone)->isPlaying());  // past the far limit: never starts
    auto [rightL, rightR] = loudnessAt({8, 0, 0});
    // The listener looks along +z, so +x is on its right. Four times the energy is twice the
    // amplitude.
    EXPECT_GT(rightR, 4 * rightL);

    Silence();
    AudioSource* music = SourceAt({0, 0, 400}, tone, false);
    // Must be set before Play: at this same distance the spatial source above was refused, while
    // this one plays at full volume.
    music->spatial = false;
    music->Play();
    EXPECT_FLOAT_EQ(EarEnergy(MixFrames(256), 0), 0.25);
}

TEST_F(AudioSourceTest, AOneShotOutlivesItsObjectALoopStopsWithIt) {
    AudioSource* shot = SourceAt({0, 0, 1}, tone);
    AudioSource* hum = SourceAt({0, 0, 1}, tone, false);
    hum->loop = true;
    hum->Play();
    Destroy(&shot->gameObject());
    Destroy(&hum->gameObject());
    engine.RunFrame(kFrame);
    // Both sources share the clip, so the count falls from two to one when the loop goes. The clip
    // lasts a second, so the remaining one-shot cannot have run out within these two frames.
    EXPECT_EQ(audio.mixer().VoicesOf(tone), 1);
    engine.RunFrame(kFrame);
    EXPECT_EQ(audio.mixer().VoicesOf(tone), 1);
}

TEST_F(AudioSourceTest, AStartTheClipsLimitRefusesLeavesItsSoundPlaying) {
    // The last argument allows four starts a second, that is one every quarter of a second.
    AudioClip hit = Constant(0.5f, 1, 1001, 4);
    AudioSource* source = SourceAt({0, 0, 1}, hit);
    ASSERT_TRUE(source->isPlaying());
    MixFrames(64);
    source->Play();  // a quarter of a second has not passed
    EXPECT_EQ(audio.mixer().stats().limited, 1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(MixFrames(64).back(), 0.5f);
    // Twenty frames are a third of a second: past the quarter the limit asks for, yet well within
    // the one-second clip. The old voice is therefore still there to be replaced, and a count of 1
    // proves that it was.
    for (int i = 0; i < 20; ++i) engine.RunFrame(kFrame);
    source->Play();  // allowed: the new start takes the old one's place
    EXPECT_EQ(audio.mixer().VoicesOf(hit), 1);
}

TEST_F(AudioSourceTest, ATemplatesSourcePlaysOnCreation) {
    const Template* shot = Resources::Load("Templates/Shot");
    ASSERT_TRUE(shot) << Resources::lastError();
    std::string error;
    const AudioClip* beep = AudioClips::Load("Sounds/TestBeep", error);
    ASSERT_TRUE(beep) << error;
    EXPECT_EQ(beep->maxStartsPerSecond, 20);
    EXPECT_EQ(audio.mixer().VoicesOf(*beep), 0);
    // Nothing here calls Play, so the new voice comes from creating the object.
    shot->Instantiate({0, 0, 2}, Quaternion::identity());
    EXPECT_EQ(audio.mixer().VoicesOf(*beep), 1);
    EXPECT_EQ(AudioClips::Load("Sounds/TestBeep", error), beep);  // made once
}

TEST_F(AudioSourceTest, AMissingOrBrokenSoundFailsTheTemplateWithItsPath) {
    EXPECT_FALSE(Resources::Load("Templates/MissingSound"));
    EXPECT_NE(Resources::lastError().find("Sounds/TestNoSuchSound.json: no such sound"), std::string::npos)
        << Resources::lastError();
    EXPECT_FALSE(Resources::Load("Templates/BrokenSound"));
    EXPECT_NE(Resources::lastError().find("Sounds/TestBroken.json: /layers/0/frequency"), std::string::npos)
        << Resources::lastError();
    // The same error must name the template as well as the sound file, so that the chain can be
    // followed from either end.
    EXPECT_NE(Resources::lastError().find("Templates/BrokenSound"), std::string::npos) << Resources::lastError();
}

TEST_F(AudioSourceTest, FramesMixTheirUnscaledTimeIntoTheRecording) {
    auto dir = std::filesystem::temp_directory_path() / "audio-source-test";
    std::filesystem::create_directories(dir);
    std::string error;
    auto wav = WavWriter::Create(dir / "frames.wav", AudioMixer::kSampleRate, &error);
    ASSERT_TRUE(wav) << error;
    // Taken before the move below, which leaves wav empty; the frame count is read through this
    // reference while the recording is still open.
    const WavWriter& recording = *wav;
    audio.RecordTo(std::move(wav));
    Time::SetTimeScale(0);  // the power-up cards stop the game; the sound goes on
    for (int i = 0; i < 7; ++i) engine.RunFrame(kFrame);
    // The time scale is shared by the whole program, so it is put back for the code that follows.
    Time::SetTimeScale(1);
    // Seven frames of a sixtieth of a second each, counted in full although game time stood still.
    EXPECT_EQ(recording.frames(), 7 * AudioMixer::kSampleRate / 60);
    EXPECT_EQ(audio.mixer().stats().framesMixed, 7 * AudioMixer::kSampleRate / 60);
    EXPECT_TRUE(audio.FinishRecording(&error)) << error;
    std::filesystem::remove_all(dir);
}

TEST(AudioSystemCheck, ASecondAudioSystemStopsTheProgramInEveryBuild) {
    // The threadsafe style starts the test program afresh for the death check, so the child does
    // not depend on threads already running here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            AudioSystem first(false);
            AudioSystem second(false);
        },
        "A second audio system was made while one is running");
}

}  // namespace
