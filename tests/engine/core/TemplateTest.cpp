/*
 * Loads JSON data files from a fixture folder and checks what comes out: objects with their fields
 * and references set, a single precise error line, or a scene swapped in over several frames.
 * Loading yields a shared description, and instantiating it makes the objects, so a refused file
 * leaves the scene empty. Two small components act as probes for field values and for the moment
 * of creation. Component types must be registered before any load, because the files refer to them
 * by name.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/save/TempDirectory.h"

using namespace engine;

namespace {

// Records whether creation ran, which tells an object that was merely built from one that was also
// activated.
struct TestBarrel : Component {
    bool created = false;
    void OnCreate() override { created = true; }
};

// Has one field of each kind the loader must handle: number, vector, color, template, object,
// component and list of strings.
struct TestGun : Component {
    int damage = 1;
    Vector3 spread;
    Color tint;
    TemplateRef bullet;
    Ref<GameObject> muzzle;
    Ref<TestBarrel> barrel;
    std::vector<std::string> labels;
    // What the creation moment saw: references must already be set.
    bool muzzleSetAtCreate = false;

    static void Describe(Fields<TestGun>& f) {
        // The strings are the keys used in the data files. A key that is not listed here is
        // refused as an unknown field of TestGun, so renaming one breaks the fixtures.
        f.Field("damage", &TestGun::damage)
            .Field("spread", &TestGun::spread)
            .Field("tint", &TestGun::tint)
            .Field("bullet", &TestGun::bullet)
            .Field("muzzle", &TestGun::muzzle)
            .Field("barrel", &TestGun::barrel)
            .Field("labels", &TestGun::labels);
    }
    void OnCreate() override { muzzleSetAtCreate = static_cast<bool>(muzzle); }
};

class TemplateTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite.
    static void SetUpTestSuite() {
        ComponentRegistry::Add<TestGun>("TestGun");
        ComponentRegistry::Add<TestBarrel>("TestBarrel");
        Debug::SetQuiet(true);
    }
    // Set anew for each test, since the nesting test points the root at a temporary directory.
    void SetUp() override { Resources::SetRoot(TEST_FIXTURES_DIR "/core"); }
    Engine engine;
};

}  // namespace

TEST_F(TemplateTest, InstantiatesTheHierarchyWithItsFields) {
    const Template* t = Resources::Load("Templates/Turret");
    // A failed load returns null and leaves its reason in lastError, hence the message on each
    // such check.
    ASSERT_NE(t, nullptr) << Resources::lastError();
    GameObject* root = t->Instantiate({5, 0, 10}, Quaternion::Euler(0, 90, 0), nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Enemy");
    auto* gun = root->GetComponent<TestGun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->damage, 7);
    EXPECT_EQ(gun->spread, Vector3(1, 2, 3));
    // The tint is written with 8 bits per channel, so 128 becomes 128 / 255, about 0.502, and not
    // exactly one half.
    EXPECT_NEAR(gun->tint.g, 128 / 255.0f, 1e-6f);
    ASSERT_TRUE(gun->bullet);
    EXPECT_EQ(gun->bullet->path(), "Templates/Bullet");
    ASSERT_TRUE(gun->muzzle);
    EXPECT_EQ(gun->muzzle->name(), "Muzzle");
    EXPECT_TRUE(gun->muzzleSetAtCreate);
    ASSERT_TRUE(gun->barrel);
    EXPECT_TRUE(gun->barrel->created);
    EXPECT_EQ(gun->labels, (std::vector<std::string>{"a", "b"}));
    // The muzzle sits 2 ahead of the barrel, turned with the root to +x.
    Vector3 m = gun->muzzle->transform().position();
    // The root stands at (5, 0, 10). Its yaw of 90 turns the 2 units of forward into +x, so x is 5
    // + 2 = 7 and z stays 10; the height of 1 comes from the template, as a yaw does not change y.
    EXPECT_NEAR(m.x, 7, 1e-4f);
    EXPECT_NEAR(m.y, 1, 1e-4f);
    EXPECT_NEAR(m.z, 10, 1e-4f);
    // Inactive children are built but not created until activated.
    GameObject& hidden = root->transform().GetChild(1)->gameObject();
    EXPECT_FALSE(hidden.GetComponent<TestBarrel>()->created);
}

TEST_F(TemplateTest, PlacedTemplatesKeepTheirOwnReferences) {
    const Template* t = Resources::Load("Templates/Base");
    ASSERT_NE(t, nullptr) << Resources::lastError();
    GameObject* base = t->Instantiate();
    Transform* turret = base->transform().Find("TopTurret");
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->localPosition(), Vector3(0, 3, 0));
    // The placed turret's path is resolved from the turret itself, not from the base that places
    // it.
    EXPECT_EQ(turret->gameObject().GetComponent<TestGun>()->muzzle->name(), "Muzzle");
    // The outer template reaches into the placed one by path.
    Transform* muzzle = turret->Find("Barrel/Muzzle");
    ASSERT_NE(muzzle, nullptr);
    // Compares addresses, because a name alone could not tell this muzzle from another one called
    // the same.
    EXPECT_EQ(base->GetComponent<TestGun>()->muzzle.get(), &muzzle->gameObject());
}

TEST_F(TemplateTest, BadDataFailsWithOneLineNamingFileAndPath) {
    struct Case {
        const char* file;
        const char* expected;
    };
    // Each entry pairs a broken file with a piece of the expected message: file name, path to the
    // bad value inside the JSON, then the reason. For the cycle, the error names CycleB although
    // CycleA was loaded, since the second file is where the loop closes.
    const Case cases[] = {
        {"Broken/UnknownType", "UnknownType.json: /components/0/type: unknown component type 'NoSuchThing'"},
        {"Broken/UnknownField", "UnknownField.json: /components/0/dammage: unknown field of TestGun"},
        {"Broken/WrongType", "WrongType.json: /components/0/damage: expected a whole number"},
        {"Broken/MissingTemplate", "MissingTemplate.json: /children/0/components/0/bullet: "},
        {"Broken/BadPath", "BadPath.json: /components/0/muzzle: no object at path 'Nowhere'"},
        {"Broken/Syntax", "Syntax.json: [json.exception.parse_error"},
        {"Broken/Absent", "Absent.json: no such data file"},
        {"Broken/Overflow", "Overflow.json: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        {"Broken/TooLarge", "TooLarge.json: /components/0/damage: expected a whole number from -2147483648 to "
                            "2147483647"},
        {"Broken/FloatOverflow", "FloatOverflow.json: /components/0/spread: expected [x, y, z]"},
        {"Broken/PlacesItself", "PlacesItself.json: /children/0/template: 'Broken/PlacesItself' places itself"},
        {"Broken/CycleA", "CycleB.json: /children/0/children/0/template: 'Broken/CycleA' places itself"},
        // A path is looked up only once every name in the file is known to be text.
        {"Broken/LaterName", "LaterName.json: /children/0/name: expected a string"},
        {"Broken/PlacesScene", "PlacesScene.json: /children/0/template: 'Scenes/Menu' is a scene, not a template"},
        {"Broken/SceneField", "SceneField.json: /components/0/bullet: 'Scenes/Menu' is a scene, not a template"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the count below covers the lines of this load alone.
        Debug::Capture capture;
        EXPECT_EQ(Resources::Load(c.file), nullptr) << c.file;
        // Must stop the test on failure, because the next line reads the first element.
        ASSERT_EQ(capture.lines().size(), 1u) << c.file;
        EXPECT_NE(capture.lines()[0].find(c.expected), std::string::npos) << capture.lines()[0];
    }
    EXPECT_EQ(engine.scene().objectCount(), 0u);  // nothing half-built
}

TEST_F(TemplateTest, TemplatesMayNameEachOtherInFieldsWhilePlacingOneWay) {
    const Template* gun = Resources::Load("Mutual/Gun");
    ASSERT_NE(gun, nullptr) << Resources::lastError();
    // Follows the gun's bullet field to the other template and instantiates that. Naming a
    // template in a field places nothing, so two files may refer to each other this way; a loop of
    // placements would never end and is refused.
    GameObject* shell = gun->Instantiate()->GetComponent<TestGun>()->bullet->Instantiate();
    ASSERT_NE(shell, nullptr);
    EXPECT_NE(shell->transform().Find("Inner"), nullptr);
}

TEST_F(TemplateTest, NestingIsBoundedWithALine) {
    TempDirectory dir;
    auto write = [&](const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // any load.
        std::ofstream(dir.path() / (name + ".json")) << text;
    };
    // Objects `levels` deep, the deepest placing `placed` when given.
    auto chain = [](int levels, const std::string& placed) {
        std::string text;
        // Opens the levels from the outside in; each but the first is wrapped in a children list.
        // With 2 levels and P placed, the text becomes {"name": "n", "children": [{"name": "n",
        // "template": "P"}]}.
        for (int i = 0; i < levels; ++i) text += std::string(i ? ", \"children\": [" : "") + "{\"name\": \"n\"";
        if (!placed.empty()) text += ", \"template\": \"" + placed + "\"";
        // Closes from the inside out: the inner levels end their object and the list around it,
        // the outermost only its object.
        for (int i = 0; i < levels; ++i) text += i + 1 < levels ? "}]" : "}";
        return text;
    };
    // Far past the limit on JSON nesting, which must stop the file before its objects are looked
    // at.
    write("Deep", chain(20000, ""));
    // 65 objects with 64 lists between them nest 129 deep in the JSON, below that limit of 200, so
    // the object limit is the one that answers.
    write("Tall", chain(Template::MAX_DEPTH + 1, ""));
    write("Inner", chain(40, ""));
    write("Outer", chain(30, "Inner"));
    // The placing object and the root of the placed template share a level, so this makes 24 + 40
    // = 64, exactly the maximum. Outer makes 29 + 40 = 69 and fails.
    write("Fits", chain(25, "Inner"));
    Resources::SetRoot(dir.path());
    const std::pair<const char*, const char*> cases[] = {
        {"Deep", "Deep.json: nested deeper than 200 levels"},
        {"Tall", "objects nested deeper than 64 levels"},
        {"Outer", "Outer.json: /children/0"},  // 29 levels, then the 40 of the placed one
    };
    for (const auto& [file, expected] : cases) {
        Debug::Capture capture;
        EXPECT_EQ(Resources::Load(file), nullptr) << file;
        ASSERT_EQ(capture.lines().size(), 1u) << file;
        EXPECT_NE(capture.lines()[0].find(expected), std::string::npos) << capture.lines()[0];
    }
    // Still holds the error of the last case in the loop, so Outer has to remain last in the
    // table.
    EXPECT_NE(Resources::lastError().find("/template: objects nested deeper than 64 levels"), std::string::npos)
        << Resources::lastError();
    ASSERT_NE(Resources::Load("Fits"), nullptr) << Resources::lastError();
    EXPECT_EQ(Resources::Load("Fits")->depth(), 64);
}

TEST_F(TemplateTest, CountsDataFilesByFolder) {
    // These are exact counts of the fixture files: adding one to either folder means changing the
    // number here.
    EXPECT_EQ(Resources::Count("Templates"), 3);
    EXPECT_EQ(Resources::Count("Scenes"), 2);
    EXPECT_EQ(Resources::Count("NoSuchFolder"), 0);
}

TEST_F(TemplateTest, ScenesLoadInTheBackgroundAndSwapWhenReleased) {
    auto& scenes = engine.scenes();
    std::string error;
    ASSERT_TRUE(scenes.LoadBuildSettings(error)) << error;
    ASSERT_TRUE(scenes.LoadNow(scenes.buildOrder()[0]));
    // A Ref turns false once its object is destroyed, so these two show later which objects
    // outlived the swap.
    Ref<GameObject> keeper(GameObject::Find("Keeper"));
    Ref<GameObject> menuCamera(GameObject::Find("MenuCamera"));
    DontDestroyOnLoad(keeper.get());

    auto op = scenes.LoadSceneAsync(1);
    ASSERT_TRUE(op);
    // Holds the finished load back: progress stops at 0.9 until this is set to true.
    op->allowSceneActivation = false;
    // One data file a frame: the scene, the three templates it names through
    // each other, then the check of the whole; nothing is made meanwhile.
    int frames = 0;
    // last holds the progress before each frame, so every frame must show some advance. The cap of
    // 20 keeps a stalled load from looping forever.
    for (float last = op->progress(); op->progress() < 0.9f && frames < 20; last = op->progress()) {
        engine.RunFrame(1 / 60.0f);
        ++frames;
        EXPECT_GT(op->progress(), last);
        EXPECT_EQ(GameObject::Find("Outpost"), nullptr);
    }
    // One for the scene, three for the templates and one for the final check.
    EXPECT_EQ(frames, 5);
    // Further frames must change nothing while activation is withheld.
    for (int i = 0; i < 3; ++i) engine.RunFrame(1 / 60.0f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(scenes.activeSceneName(), "Menu");
    EXPECT_TRUE(menuCamera);

    op->allowSceneActivation = true;
    // A single frame after the release is enough for the whole swap.
    engine.RunFrame(1 / 60.0f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes.activeSceneName(), "Arena");
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
    EXPECT_FALSE(menuCamera);
    EXPECT_TRUE(keeper);  // kept through the load
    auto* spawner = GameObject::Find("Spawner");
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->GetComponent<TestGun>()->muzzle->name(), "Floor");  // scene paths start at a root
    ASSERT_NE(GameObject::Find("TopTurret"), nullptr);
    EXPECT_EQ(GameObject::Find("TopTurret")->GetComponent<TestGun>()->bullet->path(), "Templates/Bullet");
    // An index that has no scene gives null instead of an operation.
    EXPECT_EQ(scenes.LoadSceneAsync(7), nullptr);
}

TEST_F(TemplateTest, ABackgroundLoadOfAMissingOrBrokenSceneSaysSoAndKeepsTheCurrentOne) {
    auto& scenes = engine.scenes();
    scenes.SetBuildOrder({"Menu", "Nowhere"});
    ASSERT_TRUE(scenes.LoadNow("Menu"));
    {
        Debug::Capture capture;
        // An absent file is noticed at the call, so no operation is handed out.
        EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].find("Nowhere.json: no such data file"), std::string::npos);
    }
    // Scene names are looked up in the Scenes folder, so the path climbs out of it to reach a
    // broken fixture.
    scenes.SetBuildOrder({"Menu", "../Broken/UnknownType"});
    Debug::Capture capture;
    auto op = scenes.LoadSceneAsync(1);
    // This file exists, so the load starts and its fault comes to light only while frames run.
    ASSERT_TRUE(op);
    for (int i = 0; i < 5; ++i) engine.RunFrame(1 / 60.0f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scenes.activeSceneName(), "Menu");
    // Five frames have passed, yet the failure is reported once and not again in each of them.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("unknown component type"), std::string::npos);
}
