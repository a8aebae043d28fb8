#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// Starts the save store when the game scene is created and writes it out
/// whenever the application is paused, resumed or quits, so that progress
/// survives the operating system ending the game in the background.
class SaveSystemSetup final : public engine::Component {
public:
    std::string fileName = "Profile.bin";  ///< name of the save file in the data directory
    bool dontDestroyOnLoad = false;        ///< keep this object (and the flushing) through scene changes

    static void Describe(engine::Fields<SaveSystemSetup>& f);

    void OnCreate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
