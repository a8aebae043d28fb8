/*
 * Switches on one object carrying both managers under a chosen settings fixture and checks what
 * reaches the two SDKs. SetUp registers the analytics system and a recording social SDK with the
 * engine, SwitchOn builds the object and runs one frame, and the tests then read the noted calls,
 * the analytics state and the scene. Anything a test wants different, such as the platform, the
 * social SDK's flags or an existing client, has to be in place before SwitchOn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/SocialSdk.h"
#include "game/publisher/AnalyticsManager.h"
#include "game/publisher/SocialSdkManager.h"
#include "game/save/TempDirectory.h"

namespace {

using engine::GameObject;
using Karvel::TessinSDK::Internal::Analytics::AnalyticsManager;
using Karvel::TessinSDK::Internal::Analytics::SocialSdkManager;

/// A social SDK that notes every call made to it.
class RecordingSocialSdk final : public engine::SocialSdk {
public:
    bool initialized = false;
    bool initSucceeds = true;
    std::vector<std::string> calls;
    HideHandler onHide;

    bool IsInitialized() const override {
        const_cast<RecordingSocialSdk*>(this)->calls.push_back("IsInitialized");
        return initialized;
    }
    // Completes at once, inside the call. The flag and the hide handler are stored before the
    // callback runs, so a callback that asks IsInitialized already gets the outcome. With
    // initSucceeds false the callback still runs, which is how a failed initialisation looks to
    // the caller.
    void Init(InitComplete onInitComplete, HideHandler hide) override {
        calls.push_back("Init");
        initialized = initSucceeds;
        onHide = std::move(hide);
        onInitComplete();
    }
    void ActivateApp() override { calls.push_back("ActivateApp"); }
};

/// The publisher SDK object switched on under settings of the fixture's choosing.
class SdkStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir_.path());
        analytics = &engine.AddSystem<engine::Analytics>();
        social = &engine.AddSystem<RecordingSocialSdk>();
    }
    // Platform, time scale and data path are static state that outlives the fixture. Without this
    // reset the iPhone platform or a time scale of 0 would leak into the next test.
    void TearDown() override {
        engine::Application::SetRuntimePlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Time::SetTimeScale(1);
        engine::Application::SetPersistentDataPath(".");
    }
    GameObject* SwitchOn(const char* settings) {
        engine::Resources::SetRoot(std::string(TEST_FIXTURES_DIR "/publisher/") + settings);
        auto* sdk = GameObject::Create("TessinSDK");
        // The object stays inactive until both managers are attached, so that neither is switched
        // on before the other is there.
        sdk->SetActive(false);
        sdk->AddComponent<SocialSdkManager>();
        sdk->AddComponent<AnalyticsManager>();
        sdk->SetActive(true);
        engine.RunFrame(1.0f / 60);
        return sdk;
    }

    // Declared before the engine and therefore destroyed after it: the directory outlasts the
    // systems that write there.
    TempDirectory dir_;
    engine::Engine engine;
    engine::Analytics* analytics = nullptr;
    RecordingSocialSdk* social = nullptr;
};

}  // namespace

TEST_F(SdkStartTest, DisabledInTheSettingsNeitherSdkIsTouchedAndTheManagersGo) {
    auto* sdk = SwitchOn("AllOff");
    // An empty list means that not even IsInitialized was asked.
    EXPECT_TRUE(social->calls.empty());
    EXPECT_FALSE(analytics->isInitialized());
    EXPECT_EQ(sdk->GetComponent<SocialSdkManager>(), nullptr);
    EXPECT_EQ(sdk->GetComponent<AnalyticsManager>(), nullptr);
    EXPECT_EQ(GameObject::Find(engine::AnalyticsClient::OBJECT_NAME), nullptr);
}

TEST_F(SdkStartTest, TheSocialSdkIsInitialisedThenTheActivationReported) {
    SwitchOn("AllOn");
    EXPECT_EQ(social->calls, (std::vector<std::string>{"IsInitialized", "Init", "IsInitialized", "ActivateApp"}));
    // The argument says whether the game is shown: false stops time at scale 0, true sets it back
    // to 1.
    social->onHide(false);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the platform covers the game";
    social->onHide(true);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(SdkStartTest, AnAlreadyInitialisedSocialSdkOnlyHearsTheActivation) {
    social->initialized = true;
    SwitchOn("AllOn");
    EXPECT_EQ(social->calls, (std::vector<std::string>{"IsInitialized", "ActivateApp"}));
}

TEST_F(SdkStartTest, AFailedSocialInitialisationIsLoggedAndNothingElseHappens) {
    social->initSucceeds = false;
    // Has to exist before SwitchOn, since the failure is logged while the managers start.
    engine::Debug::Capture capture;
    SwitchOn("AllOn");
    EXPECT_EQ(social->calls, (std::vector<std::string>{"IsInitialized", "Init", "IsInitialized"}));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find(SocialSdkManager::INIT_FAILED_LOG), std::string::npos);
    // The two SDKs are independent: analytics starts although the social SDK failed.
    EXPECT_TRUE(analytics->isInitialized());
}

TEST_F(SdkStartTest, TheAnalyticsClientGetsItsObjectAndStartsWritingWhatWaited) {
    // Sent before the client exists, so the event has to wait in the queue; the count of 0 after
    // SwitchOn shows that it was let out.
    analytics->ProgressionEvent(engine::Analytics::ProgressionStatus::Start, "level0001");
    SwitchOn("AllOn");
    EXPECT_TRUE(analytics->isInitialized());
    EXPECT_EQ(analytics->queuedCount(), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / engine::Analytics::FILE_NAME));
    auto* client = GameObject::Find(engine::AnalyticsClient::OBJECT_NAME);
    ASSERT_NE(client, nullptr);
    EXPECT_NE(client->GetComponent<engine::AnalyticsClient>(), nullptr);
}

TEST_F(SdkStartTest, AnExistingClientKeepsItsObjectUnderTheClientsName) {
    auto* existing = GameObject::Create("Services");
    existing->AddComponent<engine::AnalyticsClient>();
    SwitchOn("AllOn");
    EXPECT_EQ(existing->name(), engine::AnalyticsClient::OBJECT_NAME);
    // The two are the SDK object and the renamed existing one; a client object created on top
    // would make three.
    EXPECT_EQ(engine::Scene::current().FindAllByTag("Untagged").size(), 2u) << "no second client object";
}

TEST_F(SdkStartTest, OnTheIPhoneOnlyTheTrackingConsentAnswerStartsTheAnalyticsClient) {
    engine::Application::SetRuntimePlatform(engine::RuntimePlatform::IPhonePlayer);
    auto* sdk = SwitchOn("AllOn");
    EXPECT_FALSE(analytics->isInitialized());
    // The answer given here is a refusal, and it starts the client all the same.
    sdk->GetComponent<AnalyticsManager>()->ConsentDenied();
    EXPECT_TRUE(analytics->isInitialized());
}
