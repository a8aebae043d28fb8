/*
 * Plays the game headless and asks the audio mixer which clips have voices, so sounds are checked
 * through the events that cause them. Most tests start a level, trigger something by tap, key or
 * signal, and then look at once or step frame by frame until the clip turns up. Where a number of
 * starts or a pitch matters, an observer on the mixer records voice events; it refers to local
 * variables and is taken off before they go out of scope. Other scenes are loaded directly for the
 * gun range and the publisher intro.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "support/HeadlessGame.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/Enemies.h"
#include "game/framework/GameEvents.h"
#include "game/framework/Level.h"
#include "game/player/Player.h"
#include "game/save/SaveSystem.h"
#include "game/sound/SoundSettings.h"

namespace {

/// The game scene's sounds, heard in its mixer while it is played headless.
class GameSoundsTest : public HeadlessGame {
protected:
    static const engine::AudioClip& Clip(const char* name) {
        std::string error;
        const engine::AudioClip* clip = engine::AudioClips::Load(std::string("Sounds/") + name, error);
        EXPECT_TRUE(clip) << error;
        return *clip;
    }
    /// Where a player taps an element of the interface: the middle of its rectangle.
    static engine::Vector2 ScreenCentreOf(const char* name) {
        return engine::GameObject::Find(name)->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    static engine::AudioMixer& Mixer() { return engine::AudioSystem::current()->mixer(); }
    static bool Hears(const char* name) { return Mixer().VoicesOf(Clip(name)) > 0; }

    /// Plays on until the clip is heard; false after `seconds`.
    bool HeardWithin(const char* name, float seconds) {
        // Time is counted in frames at 60 a second, so 3 seconds are 180 frames. The check follows
        // every single frame because a short clip could start and end between wider steps.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Frames(1);
            if (Hears(name)) return true;
        }
        return false;
    }

    // ASSERT needs a function returning void, and it leaves only this helper: after a failed start
    // the calling test still runs on.
    void StartLevel() {
        Frames(10);
        TapAt({270, 700});
        ASSERT_EQ(StateNow(), State::Playing);
    }
};

TEST_F(GameSoundsTest, TheMusicLoopsAndTheLevelsEventsAreHeard) {
    Frames(2);
    EXPECT_TRUE(Hears("Music"));
    StartLevel();
    Seconds(10);
    EXPECT_TRUE(Hears("Music"));  // longer than its loop

    Player::instance->DecreaseHP(1);
    Frames(1);
    EXPECT_TRUE(Hears("PlayerHit"));

    Key("W");
    EXPECT_TRUE(Hears("WinJingle"));
    Seconds(2);
    TapAt(ScreenCentreOf("LevelChangeButton"));
    EXPECT_TRUE(Hears("ButtonTap"));
    Seconds(0.5f);
    EXPECT_TRUE(Hears("Transition"));
}

TEST_F(GameSoundsTest, TheGunIsHeardFromItsShotsAndTheEnemiesFromTheirHits) {
    StartLevel();
    EXPECT_FALSE(Hears("StandardShot"));
    EXPECT_TRUE(HeardWithin("StandardShot", 3));
    // Each wait begins where the previous one ended, following the chain from shot to hit to death
    // to pickup. At worst the four take 3 + 30 + 30 + 30 = 93 seconds of game time.
    EXPECT_TRUE(HeardWithin("EnemyHit", 30));
    EXPECT_TRUE(HeardWithin("EnemyDeath", 30));
    EXPECT_TRUE(HeardWithin("XPPickup", 30));
}

TEST_F(GameSoundsTest, ALevelUpChimesAndItsCardsComeAndGoWithSounds) {
    StartLevel();
    Framework::GameEvents::instance->CollectXP(Player::LevelUpPoints(1));  // an orb worth a whole level
    EXPECT_TRUE(Hears("XPPickup"));
    EXPECT_TRUE(Hears("LevelUp"));
    EXPECT_FALSE(Hears("CardsAppear"));
    EXPECT_TRUE(HeardWithin("CardsAppear", 4));  // three seconds later, as the game's time stops
    TapAt(ScreenCentreOf("Card1"));
    EXPECT_TRUE(Hears("CardChosen"));
}

TEST_F(GameSoundsTest, AQuickRunOfXPClimbsASemitoneAPickup) {
    StartLevel();
    std::vector<float> pitches;
    Mixer().SetObserver([&](const engine::VoiceEvent& e) {
        // Comparing addresses relies on Load returning the same clip object each time it is given
        // the same name.
        if (e.kind == engine::VoiceEvent::Kind::Start && e.clip == &Clip("XPPickup")) pitches.push_back(e.pitch);
    });
    // Pickups 6 frames, or 0.1 seconds, apart belong to one run. Their pitches are 2^(i/12): 1,
    // 1.059, 1.122 and 1.189. The fifth comes after the pause and starts again at 1.
    for (int i = 0; i < 4; ++i) {
        Framework::GameEvents::instance->CollectXP(1);
        Frames(6);
    }
    Seconds(1);  // a pause ends the run
    Framework::GameEvents::instance->CollectXP(1);
    Mixer().SetObserver(nullptr);
    ASSERT_EQ(pitches.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(pitches[static_cast<size_t>(i)], std::pow(2.0f, i / 12.0f), 1e-4f) << i;
    EXPECT_NEAR(pitches[4], 1, 1e-4f);
}

TEST_F(GameSoundsTest, NoSoundOfTheGameCarriesAnOffset) {
    // Walking the folder covers a newly added sound without a change here, but it also means that
    // every file in it has to load as a clip by its stem.
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(TEST_RESOURCES_DIR) / "Sounds")) {
        const std::string name = file.path().stem().string();
        const std::vector<float>& s = Clip(name.c_str()).samples();
        double sum = 0, squares = 0;
        for (float v : s) {
            sum += v;
            squares += static_cast<double>(v) * v;
        }
        const double mean = sum / static_cast<double>(s.size()), rms = std::sqrt(squares / static_cast<double>(s.size()));
        // A constant offset m contributes m² to the mean square, so |m| below 0.05 rms keeps its
        // share under 0.05² = 0.0025, the 0.25% in the message. The strict comparison also fails
        // for a silent clip (0 < 0) and for an empty one, whose mean is NaN.
        EXPECT_LT(std::fabs(mean), 0.05 * rms) << name << ": an offset holding more than 0.25% of its energy";
    }
}

TEST_F(GameSoundsTest, EveryGunHasItsVoiceInTheRange) {
    ASSERT_TRUE(engine_->scenes().LoadNow("Arsenal"));
    // Recorded, so the voices are really mixed and their sum can be measured.
    std::string error;
    auto wav = engine::WavWriter::Create(dir_.path() / "arsenal.wav", engine::AudioMixer::kSampleRate, &error);
    ASSERT_TRUE(wav) << error;
    engine::AudioSystem::current()->RecordTo(std::move(wav));
    // The waits run one after another, up to 12 seconds each. A gun that fired during the wait for
    // another is caught at a later shot.
    for (const char* voice : {"StandardShot", "ShotgunShot", "BoomerangThrow", "LightningZap", "FreezerShot",
                              "BigBangLaunch", "BigBangBoom"})
        EXPECT_TRUE(HeardWithin(voice, 12)) << voice;
    EXPECT_GT(Mixer().stats().limited, 0);  // the rapid guns are held to their start rates
    const engine::MasterBus& heard = engine::AudioSystem::current()->master();
    // The lower bound gives the next check its meaning, since silence would also stay under the
    // ceiling.
    EXPECT_GT(heard.peak(), 0.5f * engine::MasterBus::kCeiling);
    EXPECT_LE(heard.peak(), engine::MasterBus::kCeiling * (1 + 1e-5f));  // the guns together never clip
}

TEST_F(GameSoundsTest, AHitIsHeardOnceFromTheEnemyStruck) {
    // The range has no sounds object of its own: its camera carries the ear for hits.
    ASSERT_TRUE(engine_->scenes().LoadNow("Arsenal"));
    engine::Transform* crowd = nullptr;
    // The order of the conditions protects the null pointer: childCount is asked only once there
    // is a crowd. The frame limit ends the wait if no two enemies appear.
    while ((!crowd || crowd->childCount() < 2) && engine::Time::frameCount() < 600) {
        Frames(1);
        crowd = Enemies::instance ? &Enemies::instance->transform() : nullptr;
    }
    ASSERT_TRUE(crowd && crowd->childCount() >= 2);
    Frames(1);  // the newer one has started too
    engine::GameObject& struck = crowd->GetChild(1)->gameObject();
    engine::GameObject& spared = crowd->GetChild(0)->gameObject();
    int heard = 0;
    Mixer().SetObserver([&](const engine::VoiceEvent& e) {
        if (e.kind == engine::VoiceEvent::Kind::Start && e.clip == &Clip("EnemyHit")) ++heard;
    });
    // Two shots in one frame, neither lethal.
    for (int shot = 0; shot < 2; ++shot)
        Framework::Level::signals().EnemyHurt({&struck, struck.transform().position(), 1, false});
    Frames(1);
    Mixer().SetObserver(nullptr);
    // Counts starts, not voices, so a second start that replaced the first would show. Two hits in
    // one frame have to give one.
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(struck.GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FALSE(spared.GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(GameSoundsTest, MuteAndVolumeKeysAreKeptForTheNextRun) {
    using Volume = SoundSettings::Volume;
    Frames(1);  // the settings reach the mixer before its first sound
    EXPECT_EQ(SoundSettings::Percent(Volume::Sound), 80);
    EXPECT_FLOAT_EQ(SoundSettings::Decibels(Volume::Sound), -6);
    // -6 dB is a gain of 10^(-6/20) = 0.501.
    EXPECT_NEAR(Mixer().masterVolume(), 0.501f, 0.001f);
    EXPECT_FALSE(Mixer().muted());
    Key("M");
    EXPECT_TRUE(Mixer().muted());
    Key("-");
    Key("-");
    // Each key press moves the volume by 10 points, worth 3 dB here: 80% to 60% is -6 dB to -12
    // dB.
    EXPECT_FLOAT_EQ(SoundSettings::Decibels(Volume::Sound), -12);
    EXPECT_TRUE(Mixer().muted());  // quieter is still off
    SoundSettings::Step(Volume::Music, -3);
    // Held at 100, as the value read after the restart shows.
    SoundSettings::SetPercent(Volume::Effects, 130);
    EXPECT_FLOAT_EQ(Mixer().busVolume(engine::AudioBus::Music), SoundSettings::GainOf(70));

    // The next run reads the file.
    engine_.reset();
    // Clears the values in memory after the engine is gone and before SetUp builds a new one, so
    // what is read next can only come from the file.
    SaveSystem::Reset();
    SetUp();
    Frames(1);
    EXPECT_TRUE(Mixer().muted());
    EXPECT_EQ(SaveSystem::GetInt(SoundSettings::VOLUME_KEY), 60);
    EXPECT_EQ(SaveSystem::GetInt(SoundSettings::MUSIC_VOLUME_KEY), 70);
    EXPECT_EQ(SaveSystem::GetInt(SoundSettings::EFFECTS_VOLUME_KEY), 100);
    EXPECT_FLOAT_EQ(Mixer().masterVolume(), SoundSettings::GainOf(60));
    EXPECT_FLOAT_EQ(Mixer().busVolume(engine::AudioBus::Music), SoundSettings::GainOf(70));
    Key("=");
    EXPECT_FALSE(Mixer().muted());  // turning it up turns it on
    // The press above went from 60 to 70; six more would reach 130, but the volume stops at 100,
    // which is a gain of 1.
    for (int i = 0; i < 6; ++i) Key("=");
    EXPECT_FLOAT_EQ(Mixer().masterVolume(), 1.0f);
    EXPECT_EQ(SaveSystem::GetInt(SoundSettings::VOLUME_KEY), 100);
    // Zero is true silence with gain 0, hence minus infinity in decibels. Continuing the 3 dB
    // steps down from 100 would give an audible -30 dB.
    SoundSettings::SetPercent(Volume::Sound, 0);
    EXPECT_EQ(Mixer().masterVolume(), 0);
    EXPECT_EQ(SoundSettings::Decibels(Volume::Sound), -std::numeric_limits<float>::infinity());
}

TEST_F(GameSoundsTest, ThePublisherIntroHasItsStingUnderTheSavedSettings) {
    Frames(1);
    Key("M");
    ASSERT_TRUE(engine_->scenes().LoadNow("Publisher"));
    Frames(3);
    // Muting does not keep a voice from starting, so the sting counts as heard while the mixer is
    // muted.
    EXPECT_TRUE(Hears("IntroSting"));
    EXPECT_TRUE(Mixer().muted());
}

}  // namespace
