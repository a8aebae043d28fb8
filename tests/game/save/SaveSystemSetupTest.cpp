/*
 * Checks that the setup component opens the save store when it is created and saves it when the
 * application pauses, resumes or quits. AddSetup puts a configured component into the engine's
 * scene, the tests send application events through the engine, and Restart then reloads the store
 * from disk to show what was really written.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/save/SaveStoreTest.h"
#include "game/save/SaveSystemSetup.h"

namespace {
SaveSystemSetup* AddSetup(engine::Engine& engine, const std::string& fileName, bool keep,
                          const std::string& objectName = "SaveSystem") {
    engine::GameObject* object = engine.scene().CreateObject(objectName);
    // The fields have to be set before CreatePending, since creation is when the component uses
    // its file name. The object owns the component; the returned pointer only borrows it.
    auto setup = std::make_unique<SaveSystemSetup>();
    setup->fileName = fileName;
    setup->dontDestroyOnLoad = keep;
    auto* added = static_cast<SaveSystemSetup*>(object->AddComponentUncreated(std::move(setup)));
    engine.scene().CreatePending(*object);
    return added;
}
}  // namespace

using SaveSystemSetupTest = SaveStoreTest;

TEST_F(SaveSystemSetupTest, InitialisesAtCreationAndSavesAtPauseResumeAndQuit) {
    // Leaves a save on disk and an empty store, so the 6 read below can only come from the
    // component's own initialisation.
    SaveSystem::Initialize("Profile.bin");
    SaveSystem::SetInt("LastSeed", 6);
    SaveSystem::SaveToDisk();
    SaveSystem::Reset();

    engine::Engine engine;
    AddSetup(engine, "Profile.bin", false);
    EXPECT_EQ(SaveSystem::GetInt("LastSeed"), 6);

    SaveSystem::SetInt("LastSeed", 7);
    engine.SendApplicationPause(true);
    // Drops the values in memory, so the next check sees only the file. Each step uses a new
    // number, so that an earlier save cannot pass for a later one.
    Restart();
    EXPECT_EQ(SaveSystem::GetInt("LastSeed"), 7);

    SaveSystem::SetInt("LastSeed", 8);
    engine.SendApplicationPause(false);
    Restart();
    EXPECT_EQ(SaveSystem::GetInt("LastSeed"), 8);

    SaveSystem::SetInt("LastSeed", 9);
    engine.SendApplicationQuit();
    Restart();
    EXPECT_EQ(SaveSystem::GetInt("LastSeed"), 9);
}

TEST_F(SaveSystemSetupTest, UsesItsFileNameAndSurvivesSceneChangesOnlyWhenAsked) {
    engine::Engine engine;
    AddSetup(engine, "Other.bin", true, "Kept");
    AddSetup(engine, "Ignored.bin", false, "Dropped");  // the store is already initialised
    SaveSystem::SetInt("LastSeed", 1);
    engine.SendApplicationPause(true);
    EXPECT_TRUE(std::filesystem::exists(PathOf("Other.bin")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("Ignored.bin")));

    engine.scene().UnloadNonPersistent();
    EXPECT_NE(engine.scene().FindByName("Kept"), nullptr);
    EXPECT_EQ(engine.scene().FindByName("Dropped"), nullptr);
}
