/*
 * Drives an engine frame by frame and checks when components receive their moments, when created
 * and destroyed objects come and go, and what lookups by name and type return. Recorder components
 * append a line per moment to one shared journal, which the tests clear, compare or search after
 * calling RunFrame. Frame numbers in the expected lines count from 1 in each test, whose fixture
 * holds its own Engine, so an added or removed RunFrame shifts them. Where an object may vanish, a
 * Ref is the witness: it turns false after the removal, when a raw pointer could no longer be
 * used.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Global because AddComponent builds recorders without arguments, leaving no way to hand them a
// journal. It therefore outlives each test and has to be cleared between them.
std::vector<std::string> journal;

/// Writes each moment it receives into the journal.
class Recorder : public Component {
public:
    // The label a recorder carries until its creator sets another. OnCreate normally runs before
    // that, so creation lines read "r.create" whatever the object is called.
    std::string label = "r";
    void OnCreate() override { journal.push_back(label + ".create"); }
    void OnStart() override { journal.push_back(label + ".start@" + std::to_string(Time::frameCount())); }
    void OnFrame() override { journal.push_back(label + ".frame@" + std::to_string(Time::frameCount())); }
    void OnLateFrame() override { journal.push_back(label + ".late@" + std::to_string(Time::frameCount())); }
    void OnPhysicsStep() override { journal.push_back(label + ".physics"); }
    void OnDestroy() override { journal.push_back(label + ".destroy"); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    // Creates an object named `label` with one recorder on it. The ".added" line goes in after
    // AddComponent has returned, which lets a test see that OnCreate ran inside that call.
    Recorder* Spawn(const std::string& label, Transform* parent = nullptr) {
        auto* r = GameObject::Create(label, parent)->AddComponent<Recorder>();
        r->label = label;
        journal.push_back(label + ".added");
        return r;
    }
    Engine engine;
};

/// Kinds of component a lookup by type must tell apart: a subclass, and an
/// interface beside the component, after it or before it in the object.
struct Marker {
    // The virtual destructor makes Marker polymorphic, so it can be cross-cast to and from a
    // component at run time although it does not derive from Component.
    virtual ~Marker() = default;
    int mark = 7;
};
class Plain : public Component {};
class Special : public Plain {};
class MarkedAfter : public Component, public Marker {};
class MarkedBefore : public Marker, public Component {};
// Each N gives a distinct type, so 24 fillers are 24 different kinds of component to a lookup and
// not one kind repeated.
template <int N>
class Filler : public Component {};

template <int... N>
void AddFillers(GameObject& object, std::integer_sequence<int, N...>) {
    (object.AddComponent<Filler<N>>(), ...);
}

}  // namespace

TEST_F(EngineTest, MomentsRunInFrameOrder) {
    Spawn("a");
    // One frame of 0.02 s is exactly one physics step, so "a.physics" appears once and its place
    // between start and frame can be checked.
    engine.RunFrame(0.02f);
    // Create runs inside AddComponent, before the label is set.
    std::vector<std::string> expected = {"r.create", "a.added", "a.start@1", "a.physics", "a.frame@1", "a.late@1"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineTest, PhysicsStepsFollowScaledTime) {
    Spawn("a");
    // Counts in the journal as it stands at the call, so clearing the journal restarts the count
    // at zero.
    auto steps = [] { return std::count(journal.begin(), journal.end(), "a.physics"); };
    for (int i = 0; i < 60; ++i) engine.RunFrame(1 / 60.0f);
    EXPECT_EQ(steps(), 50);  // one second of 0.02 s steps
    journal.clear();
    Time::SetTimeScale(0);
    // At scale 0 the half second of real frames adds no scaled time: no step runs and deltaTime is
    // 0, while unscaledDeltaTime still reports the real 1/60 s.
    for (int i = 0; i < 30; ++i) engine.RunFrame(1 / 60.0f);
    EXPECT_EQ(steps(), 0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1 / 60.0f);

    // A slow frame gets a capped number of steps, and the time beyond is
    // dropped rather than carried into the next frames.
    journal.clear();
    Time::SetTimeScale(1);
    // A third of a second holds 16 whole steps of 0.02 s, more than the cap lets through.
    engine.RunFrame(1 / 3.0f);
    EXPECT_EQ(steps(), Engine::kMaxPhysicsSteps);
    journal.clear();
    // This frame is worth exactly one step. Had the excess of the slow frame been carried over,
    // more than one would run here.
    engine.RunFrame(1 / 50.0f);
    EXPECT_EQ(steps(), 1);
}

TEST_F(EngineTest, RemovalsKeepTheOthersInCreationOrder) {
    // Many objects, every other one destroyed, then one more: the survivors
    // and the newcomer still run in creation order, every frame.
    std::vector<Recorder*> all;
    for (int i = 0; i < 10; ++i) all.push_back(Spawn(std::to_string(i)));
    engine.RunFrame(1 / 60.0f);
    // Destroys 0, 2, 4, 6 and 8. They go at the end of the next frame, so their pointers in `all`
    // must not be used after it.
    for (int i = 0; i < 10; i += 2) Destroy(&all[i]->gameObject());
    engine.RunFrame(1 / 60.0f);
    Spawn("new");
    journal.clear();
    engine.RunFrame(1 / 60.0f);
    engine.RunFrame(1 / 60.0f);
    std::vector<std::string> frames;
    // Two frames have run before the clear and two after it, so "@4" picks the last one, giving a
    // single line per surviving recorder in the order they ran.
    for (const std::string& line : journal)
        if (line.find(".frame@4") != std::string::npos) frames.push_back(line.substr(0, line.find('.')));
    EXPECT_EQ(frames, (std::vector<std::string>{"1", "3", "5", "7", "9", "new"}));
    EXPECT_EQ(engine.scene().objectCount(), 6u);
}

TEST_F(EngineTest, MomentsGoOnlyToComponentsThatHandleThem) {
    // A component with no frame moment of its own leaves the frame list for
    // good; one that handles it keeps getting it, even when it was disabled.
    struct FrameCounter : Component {
        int frames = 0;
        void OnFrame() override { ++frames; }
    };
    auto* plain = GameObject::Create("plain")->AddComponent<Component>();
    auto* counter = GameObject::Create("counter")->AddComponent<FrameCounter>();
    engine.RunFrame(1 / 60.0f);
    EXPECT_FALSE(plain->Handles(Component::kFrame));
    EXPECT_FALSE(plain->Handles(Component::kLateFrame));
    EXPECT_TRUE(counter->Handles(Component::kFrame));
    counter->SetEnabled(false);
    engine.RunFrame(1 / 60.0f);
    counter->SetEnabled(true);
    engine.RunFrame(1 / 60.0f);
    // Frames 1 and 3 are counted; frame 2 passed while the component was disabled.
    EXPECT_EQ(counter->frames, 2);
}

TEST_F(EngineTest, ObjectsCreatedDuringAFrameStartOnTheNext) {
    struct SpawnsOnFirstFrame : Component {
        void OnFrame() override {
            // Limits the spawner to a single newcomer; without the check it would add another on
            // every later frame.
            if (Time::frameCount() == 1) {
                auto* r = GameObject::Create("late")->AddComponent<Recorder>();
                r->label = "late";
            }
        }
    };
    GameObject::Create("spawner")->AddComponent<SpawnsOnFirstFrame>();
    engine.RunFrame(1 / 60.0f);
    // The new recorder has its label before any frame moment could reach it, so a premature one
    // would be logged as "late.frame@1" and caught here.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.frame@1"), 0);
    engine.RunFrame(1 / 60.0f);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "late.start@2"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "late.frame@2"), journal.end());
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Recorder* parent = Spawn("parent");
    Recorder* child = Spawn("child", &parent->transform());
    Ref<GameObject> parentRef(&parent->gameObject());
    Ref<Recorder> childRef(child);
    engine.RunFrame(1 / 60.0f);

    struct DestroysOther : Component {
        Ref<GameObject> target;
        void OnFrame() override {
            // OnFrame keeps coming after the target has been removed. The Ref is false by then,
            // and this return prevents a dereference of nothing.
            if (!target) return;
            Destroy(target.get());
            // Still readable for the rest of the frame.
            EXPECT_TRUE(target);
            EXPECT_EQ(target->name(), "parent");
        }
    };
    GameObject::Create("killer")->AddComponent<DestroysOther>()->target = parentRef;
    journal.clear();
    engine.RunFrame(1 / 60.0f);  // the killer starts
    engine.RunFrame(1 / 60.0f);  // and destroys in its first frame
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);  // children go with their parent
    EXPECT_NE(std::find(journal.begin(), journal.end(), "parent.destroy"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "child.destroy"), journal.end());
    EXPECT_EQ(GameObject::Find("parent"), nullptr);
}

TEST_F(EngineTest, ADestructionMomentMayRemoveEverythingAtOnce) {
    // Unloading from a destruction moment starts a removal inside the
    // frame's own: both finish, and the next removal works as before.
    struct UnloadsOnDestroy : Component {
        void OnDestroy() override { Scene::current().UnloadNonPersistent(); }
    };
    // The unloader is itself being removed when its OnDestroy unloads the scene, so the removal in
    // progress must cope with the object list emptying under it. Neither a nor its child b is
    // destroyed directly, so their destroy lines can come only from that unload.
    auto* unloader = GameObject::Create("unloader")->AddComponent<UnloadsOnDestroy>();
    Recorder* a = Spawn("a");
    Spawn("b", &a->transform());
    engine.RunFrame(1 / 60.0f);
    Destroy(&unloader->gameObject());
    engine.RunFrame(1 / 60.0f);
    EXPECT_EQ(engine.scene().objectCount(), 0u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a.destroy"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b.destroy"), journal.end());

    Recorder* c = Spawn("c");
    engine.RunFrame(1 / 60.0f);
    Destroy(&c->gameObject());
    engine.RunFrame(1 / 60.0f);
    EXPECT_EQ(engine.scene().objectCount(), 0u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "c.destroy"), journal.end());
}

TEST_F(EngineTest, DelayedDestroyCountsScaledTime) {
    Recorder* r = Spawn("doomed");
    Ref<Recorder> ref(r);
    Destroy(&r->gameObject(), 0.5f);
    // 29 frames make about 0.483 s, just short of the 0.5 s delay.
    for (int i = 0; i < 29; ++i) engine.RunFrame(1 / 60.0f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    // These 100 frames last well over a second of real time; a delay counted in unscaled time
    // would run out here.
    for (int i = 0; i < 100; ++i) engine.RunFrame(1 / 60.0f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    // The 30th frame brings the scaled total to about 0.5 s, where rounding could leave it a hair
    // short. The second frame takes it clearly past.
    engine.RunFrame(1 / 60.0f);
    engine.RunFrame(1 / 60.0f);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, InactiveObjectsWaitForActivation) {
    GameObject* holder = GameObject::Create("holder");
    holder->SetActive(false);
    auto* r = GameObject::Create("sleeper", &holder->transform())->AddComponent<Recorder>();
    r->label = "sleeper";
    engine.RunFrame(1 / 60.0f);
    EXPECT_TRUE(journal.empty());  // neither created nor started
    EXPECT_EQ(GameObject::Find("sleeper"), nullptr);
    holder->SetActive(true);
    // Activation runs OnCreate within SetActive itself, before another frame. The label was set
    // while the object slept, hence "sleeper.create" and not the usual "r.create".
    EXPECT_EQ(journal, std::vector<std::string>{"sleeper.create"});
    engine.RunFrame(1 / 60.0f);
    EXPECT_EQ(journal[1], "sleeper.start@2");
}

TEST_F(EngineTest, RemovingAComponentLeavesItsObject) {
    Recorder* r = Spawn("host");
    Ref<Recorder> ref(r);
    Ref<GameObject> host(&r->gameObject());
    engine.RunFrame(1 / 60.0f);
    // Passing the component, not its object, removes the recorder alone; like an object's, the
    // removal is checked after the frame has ended.
    Destroy(r);
    engine.RunFrame(1 / 60.0f);
    EXPECT_FALSE(ref);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetComponent<Recorder>(), nullptr);
}

TEST_F(EngineTest, FindsTheFirstComponentOfATypeOnAnActiveObject) {
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    Recorder* hidden = Spawn("hidden");
    hidden->gameObject().SetActive(false);
    Recorder* first = Spawn("first");
    Spawn("second");
    EXPECT_EQ(FindObjectOfType<Recorder>(), first) << "creation order, inactive objects skipped";
    hidden->gameObject().SetActive(true);
    // Being switched off and on does not move an object to the back: `hidden` was created before
    // `first`, so it is found first again.
    EXPECT_EQ(FindObjectOfType<Recorder>(), hidden);
}

TEST_F(EngineTest, LookupsByTypeFindSubclassesAndInterfacesAgainAndAgain) {
    GameObject* parts = GameObject::Create("parts");
    auto* after = parts->AddComponent<MarkedAfter>();
    auto* before = parts->AddComponent<MarkedBefore>();
    auto* special = parts->AddComponent<Special>();
    // More kinds of component than a lookup remembers answers for.
    GameObject* crowd = GameObject::Create("crowd");
    AddFillers(*crowd, std::make_integer_sequence<int, 24>{});
    // The inner loop asks twice so the second answer can come from what the lookup remembers. The
    // questions to the crowd then bring in 24 other types, so later passes also check answers that
    // may have been pushed out and must be worked out afresh.
    for (int pass = 0; pass < 3; ++pass) {
        for (int again = 0; again < 2; ++again) {
            const std::vector<Marker*> markers = parts->GetComponents<Marker>();
            ASSERT_EQ(markers.size(), 2u);
            EXPECT_EQ(markers[0], static_cast<Marker*>(after));
            // Marker and Component lie at different addresses within one object, in opposite order
            // for the two classes. The static_cast gives the properly adjusted address, so a
            // lookup that merely reinterpreted the component's pointer would fail here.
            EXPECT_EQ(markers[1], static_cast<Marker*>(before));
            EXPECT_EQ(markers[1]->mark, 7);
            EXPECT_EQ(parts->GetComponent<Plain>(), special);
        }
        EXPECT_TRUE(crowd->GetComponents<Marker>().empty());
        EXPECT_EQ(crowd->GetComponent<Plain>(), nullptr);
    }
}
