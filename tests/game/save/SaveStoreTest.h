#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "game/save/SaveSystem.h"
#include "game/save/TempDirectory.h"

/// Each test runs as a fresh start of the game with its own data directory.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetQuiet(true);
        engine::Application::SetPersistentDataPath(dir_.path());
        SaveSystem::Reset();
    }
    void TearDown() override {
        SaveSystem::Reset();
        engine::Application::SetPersistentDataPath(".");
        engine::Debug::SetQuiet(false);
    }

    /// The next run of the game: the store forgets everything but the file.
    void Restart(const std::string& fileName = "Profile.bin") {
        SaveSystem::Reset();
        SaveSystem::Initialize(fileName);
    }

    std::filesystem::path PathOf(const std::string& name = "Profile.bin") const { return dir_.path() / name; }

    TempDirectory dir_;
};
