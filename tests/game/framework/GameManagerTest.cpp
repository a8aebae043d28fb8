/*
 * Checks how taps move the state machine into play: which press counts, in which states, and in
 * what order Init and StartPlaying are heard. BootWithProbe builds a scene with no level sequencer
 * and puts a probe behind the hub and the state machine on the same object. The probe's record is
 * static and outlives the engine, so SetUp clears it before each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/services/Analytics.h"
#include "game/framework/FrameworkScene.h"

namespace {

using Framework::GameManager;

/// Notes the order of Init and StartPlaying and the state each one saw.
class FlowProbe final : public engine::Component {
public:
    static inline std::vector<std::string> heard;
    void OnStart() override {
        // The subscription is made in the first frame, so Init must be raised after this start for
        // the probe to hear it in that same frame.
        Framework::GameEvents::instance->OnInit.Subscribe(this, &FlowProbe::Init);
        Framework::GameEvents::instance->OnStartPlaying.Subscribe(this, &FlowProbe::StartPlaying);
    }
    void Init() { Note("Init"); }
    void StartPlaying() { Note("StartPlaying"); }
    static void Note(const char* what) {
        heard.push_back(std::string(what) + " in " + GameManager::StateName(GameManager::instance->State()));
    }
};

class GameManagerTest : public FrameworkScene {
protected:
    void SetUp() override {
        FrameworkScene::SetUp();
        FlowProbe::heard.clear();
    }
    /// Boots with the probe in the scene, a tap pressed in the first frame.
    void BootWithProbe(bool tapOnFirstFrame) {
        // The old engine goes before the new one is made; a plain assignment would have both alive
        // for a moment.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        engine_->AddSystem<engine::InputSystem>();
        // In place before the state machine is created, so that its start report has a queue to
        // land in.
        analytics = &engine_->AddSystem<engine::Analytics>();
        auto* flow = engine::GameObject::Create("Framework");
        events = flow->AddComponent<Framework::GameEvents>();
        manager = flow->AddComponent<Framework::GameManager>();
        flow->AddComponent<FlowProbe>();
        if (tapOnFirstFrame) engine::Input::QueuePointerDown({10, 10});
        Frame();
    }
    engine::Analytics* analytics = nullptr;
};

TEST_F(GameManagerTest, ATapOnTheFirstFrameComesAfterInitAndStartsPlay) {
    BootWithProbe(true);
    // The probe hears StartPlaying while the state is still Ready; it turns to Playing only after
    // that callback.
    EXPECT_EQ(FlowProbe::heard, (std::vector<std::string>{"Init in Ready", "StartPlaying in Ready"}));
    EXPECT_EQ(manager->State(), State::Playing);
}

TEST_F(GameManagerTest, OnlyThePressOfATapStartsPlayAndOnlyOnce) {
    BootWithProbe(false);
    EXPECT_EQ(manager->State(), State::Ready);
    engine::Input::QueuePointerDown({10, 10});
    Frame(5);  // held
    engine::Input::QueuePointerUp({10, 10});
    Frame();
    // A second press, now in Playing: it must not add another StartPlaying to the record.
    engine::Input::QueuePointerDown({10, 10});
    Frame();
    EXPECT_EQ(FlowProbe::heard, (std::vector<std::string>{"Init in Ready", "StartPlaying in Ready"}));
    EXPECT_EQ(manager->State(), State::Playing);
}

TEST_F(GameManagerTest, ATapWhileTheResultIsShownOrLoadingDoesNothing) {
    BootWithProbe(false);
    Tap();
    // Win comes first because it is accepted only from Playing, which the tap above has reached;
    // Loading can then follow from Win.
    for (State expected : {State::Win, State::Loading}) {
        if (expected == State::Win) events->Win();
        if (expected == State::Loading) events->LoadingStart();
        Tap();
        EXPECT_EQ(manager->State(), expected);
    }
    events->LoadingEnd();
    Tap();  // the first tap after the load starts the next level
    EXPECT_EQ(manager->State(), State::Playing);
}

TEST_F(GameManagerTest, CreationAsksFor60FramesAndReportsTheStartOfLevel1Once) {
    // The frame rate belongs to the application and outlives an engine, so it is set to another
    // value first; otherwise one left by an earlier test could pass the check.
    engine::Application::SetTargetFrameRate(-1);
    SaveSystem::SetInt(Framework::LevelManager::LEVEL_NUMBER_KEY, 9);  // not what is reported
    BootWithProbe(false);
    Frame(10);
    EXPECT_EQ(engine::Application::targetFrameRate(), GameManager::TARGET_FRAME_RATE);
    // Still one after eleven frames, so the report is not repeated per frame.
    EXPECT_EQ(analytics->queuedCount(), 1u);
    analytics->Initialize();
    std::ifstream in(dir_.path() / engine::Analytics::FILE_NAME);
    std::string line;
    std::getline(in, line);
    EXPECT_NE(line.find("\"status\":\"start\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"name\":\"level0001\""), std::string::npos) << line;
}

}  // namespace
