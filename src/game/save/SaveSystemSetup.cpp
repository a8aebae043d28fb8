#include "game/save/SaveSystemSetup.h"

#include "engine/core/FieldReaders.h"
#include "engine/core/GameObject.h"
#include "game/save/SaveSystem.h"

void SaveSystemSetup::Describe(engine::Fields<SaveSystemSetup>& f) {
    f.Field("fileName", &SaveSystemSetup::fileName).Field("dontDestroyOnLoad", &SaveSystemSetup::dontDestroyOnLoad);
}

void SaveSystemSetup::OnCreate() {
    SaveSystem::Initialize(fileName);
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(&gameObject());
}

void SaveSystemSetup::OnApplicationPause(bool) { SaveSystem::SaveToDisk(); }

// A phone may end the game without a pause first; a desktop window closes
// with a quit only.
void SaveSystemSetup::OnApplicationQuit() { SaveSystem::SaveToDisk(); }
