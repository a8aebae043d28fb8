/*
 * Records the input of a live run to a file, replays it through a scripted source and expects the
 * game to see the same thing in every frame. The live half queues events by hand and the replay
 * queues none, so what appears there can only come from the file. Each half has an engine of its
 * own, and the first is gone before the second is made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace {

using namespace engine;

/// What the game saw of the pointer and one key, frame by frame.
std::vector<std::string> Watch(Engine& engine, int frames, const std::function<void()>& beforeFrame) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        // Runs before the frame, so events queued here are seen by the frame about to start.
        beforeFrame();
        engine.RunFrame(1.0f / 60);
        // Each entry is text, such as "100 100.250000,200.000000" for the left button held at that
        // point. Comparing two lists then compares all frames at once.
        seen.push_back(std::to_string(Input::GetMouseButton(0)) + std::to_string(Input::GetMouseButton(1)) +
                       std::to_string(Input::GetKeyDown(KeyCode::Alpha7)) + " " +
                       std::to_string(Input::mousePosition().x) + "," + std::to_string(Input::mousePosition().y));
    }
    return seen;
}

TEST(InputRecorder, ARecordingReplaysWhatTheGameSawFrameByFrame) {
    const auto file = std::filesystem::temp_directory_path() / "input-recorder-test.json";
    std::vector<std::string> live;
    {
        Engine engine;
        engine.AddSystem<InputSystem>();
        InputRecorder recorder;
        // A finger that presses, drags by fractions of a pixel and lifts in
        // one frame (the lift waits a frame), a right click and a key.
        live = Watch(engine, 12, [] {
            // The frame about to run, as the counter still shows the last finished one.
            const uint64_t next = Time::frameCount() + 1;
            if (next == 2) Input::QueuePointerDown({100.25f, 200});
            // Gives x of 100.55, 100.65 and 100.75, so a recording rounded to whole pixels would
            // not match.
            if (next >= 3 && next <= 5) Input::QueuePointerMove({100.25f + 0.1f * static_cast<float>(next), 210});
            // A release and a new press of the same button are queued for one frame; the recording
            // must keep their order.
            if (next == 6) {
                Input::QueuePointerUp({101, 211});
                Input::QueuePointerDown({102, 212});
            }
            if (next == 8) Input::QueuePointerUp({102, 212});
            if (next == 9) Input::QueuePointerDown({5, 6}, 1);
            if (next == 10) Input::QueuePointerUp({5, 6}, 1);
            if (next == 11) Input::QueueKeyDown(KeyCode::Alpha7);
        });
        recorder.NoteFrameSeconds(0.02f);
        // A thirtieth has no exact decimal or binary form, so the file needs enough digits to give
        // back the same float.
        recorder.NoteFrameSeconds(1.0f / 30);
        std::string error;
        ASSERT_TRUE(recorder.Write(file, 12, error)) << error;
    }
    std::string error;
    auto script = ScriptedInput::Load(file, error);
    ASSERT_TRUE(script) << error;
    // Read the script's properties here: the move below hands it over to the input system.
    EXPECT_EQ(script->frames(), 12u);
    EXPECT_EQ(script->frameSeconds(), (std::vector<float>{0.02f, 1.0f / 30})) << "exactly, for a replay in the same steps";
    Engine engine;
    engine.AddSystem<InputSystem>().AddSource(std::move(script));
    EXPECT_EQ(Watch(engine, 12, [] {}), live);
    std::filesystem::remove(file);
}

TEST(InputRecorder, EveryKeyReplaysAsItself) {
    const auto file = std::filesystem::temp_directory_path() / "input-recorder-keys.json";
    // Key k is pressed in frame k + 2.
    auto keysSeen = [](Engine& engine, bool press) {
        std::vector<int> seen;
        // Frame 1 presses nothing. Key 0 falls in frame 2 and the last key in frame kKeyCodeCount
        // + 1, which is why the loop runs one past the count.
        for (int frame = 1; frame <= kKeyCodeCount + 1; ++frame) {
            if (press && frame >= 2) Input::QueueKeyDown(static_cast<KeyCode>(frame - 2));
            engine.RunFrame(1.0f / 60);
            // Looks at all keys in each frame, so a key that replays as another, or twice, changes
            // the list.
            for (int k = 0; k < kKeyCodeCount; ++k)
                if (Input::GetKeyDown(static_cast<KeyCode>(k))) seen.push_back(k);
        }
        return seen;
    };
    std::vector<int> live;
    {
        Engine engine;
        engine.AddSystem<InputSystem>();
        InputRecorder recorder;
        live = keysSeen(engine, true);
        std::string error;
        ASSERT_TRUE(recorder.Write(file, kKeyCodeCount + 1, error)) << error;
    }
    // Without this check, two equally empty lists would pass the comparison at the end.
    ASSERT_EQ(live.size(), static_cast<size_t>(kKeyCodeCount));
    std::string error;
    auto script = ScriptedInput::Load(file, error);
    ASSERT_TRUE(script) << error;
    Engine engine;
    engine.AddSystem<InputSystem>().AddSource(std::move(script));
    EXPECT_EQ(keysSeen(engine, false), live);
    std::filesystem::remove(file);
}

TEST(InputRecorder, AnUnwritableFileIsRefusedWithOneLine) {
    Engine engine;
    engine.AddSystem<InputSystem>();
    InputRecorder recorder;
    std::string error;
    // The directory does not exist, so the write fails at its first step, creating the temporary
    // file. The message joins the target path, that step and the system's reason.
    EXPECT_FALSE(recorder.Write("/nonexistent/dir/rec.json", 1, error));
    EXPECT_EQ(error, "cannot write the recording to /nonexistent/dir/rec.json: cannot create the temporary file: No "
                     "such file or directory");
}

}  // namespace
