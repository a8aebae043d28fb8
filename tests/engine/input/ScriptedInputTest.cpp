/*
 * Checks the JSON format for scripted input from both sides: a valid script plays its events on
 * the frames it names, and a malformed one is refused with a single line that says where the fault
 * is. Parsing comes first and gives either a script or an error. The script is then handed to the
 * input system as a source, and running frames plays it. Frames count from 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace {

using namespace engine;

// What the left button and the pointer should look like after one frame.
struct Seen {
    bool down, held, up;
    float x, y;
};

TEST(ScriptedInput, PlaysPointerEdgesGlidesAndKeysOnTheirFrames) {
    std::string error;
    // The key event stands last though its frame comes before the release, so the list need not
    // follow frame order.
    auto script = ScriptedInput::Parse(R"({"events": [
        {"frame": 2, "pointer": "down", "x": 100, "y": 200},
        {"frame": 3, "toFrame": 6, "pointer": "move", "x": 300, "y": 200},
        {"frame": 7, "pointer": "up"},
        {"frame": 4, "key": "W"}]})",
                                       "play.json", error);
    ASSERT_TRUE(script) << error;
    Engine engine;
    engine.AddSystem<InputSystem>().AddSource(std::move(script));

    // Entry i belongs to frame i + 1. The glide covers frames 3 to 6, both included, and starts
    // from the press at x 100, so each of its 4 frames adds (300 - 100) / 4 = 50.
    const std::vector<Seen> expected = {
        {false, false, false, 0, 0},   // frame 1
        {true, true, false, 100, 200},  // 2: pressed
        {false, true, false, 150, 200},  // 3..6: a quarter of the way per frame
        {false, true, false, 200, 200},
        {false, true, false, 250, 200},
        {false, true, false, 300, 200},
        {false, false, true, 300, 200},  // 7: released where it stands
        {false, false, false, 300, 200},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        engine.RunFrame(1.0f / 60);
        const Seen& e = expected[i];
        // Placed after the frame has run, so that the counter names the frame being checked.
        SCOPED_TRACE("frame " + std::to_string(Time::frameCount()));
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.down);
        EXPECT_EQ(Input::GetMouseButton(0), e.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), e.up);
        EXPECT_FLOAT_EQ(Input::mousePosition().x, e.x);
        EXPECT_FLOAT_EQ(Input::mousePosition().y, e.y);
        // Compared in every frame, which also shows that the key is not down before or after frame
        // 4.
        EXPECT_EQ(Input::GetKeyDown(KeyCode::W), Time::frameCount() == 4);
    }
}

TEST(ScriptedInput, RefusesAMalformedEventWithOneLineNamingIt) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each script has a fault that must be refused, paired with all or part of its message. Events
    // are numbered from 0 while frames start at 1, so frame 0 is an error in event 1 of the second
    // case. The value 1e300 fits a double but not a float. A glide from -3e38 to 3e38 would span
    // 6e38, past the largest float of about 3.4e38, but the pixel limit already stops its first
    // event.
    const Case cases[] = {
        {R"({"events": [{"frame": 1, "pointer": "tap", "x": 1, "y": 1}]})",
         "play.json: /events/0: unknown pointer action \"tap\""},
        {R"({"events": [{"frame": 1, "key": "W"}, {"frame": 0, "key": "W"}]})",
         "play.json: /events/1: 'frame' must be a whole number from 1"},
        {R"({"events": [{"frame": 2.5, "key": "W"}]})", "/events/0: 'frame' must be"},
        {R"({"events": [{"frame": 3, "key": "Esc"}]})", "/events/0: unknown key \"Esc\""},
        {R"({"events": [{"frame": 3, "pointer": "down"}]})", "/events/0: a pointer down needs 'x' and 'y'"},
        {R"({"events": [{"frame": 3, "pointer": "move", "x": "1", "y": 2}]})", "'x' and 'y' must be numbers"},
        {R"({"events": [{"frame": 3, "pointer": "move", "x": 1}]})", "'x' and 'y' go together"},
        {R"({"events": [{"frame": 9, "toFrame": 4, "pointer": "move", "x": 1, "y": 1}]})",
         "'toFrame' must be a whole number not before 'frame'"},
        {R"({"events": [{"frame": 9, "toFrame": 12, "pointer": "down", "x": 1, "y": 1}]})",
         "'toFrame' is only for a pointer move"},
        {R"({"events": [{"frame": 1, "pointer": "up", "key": "W"}]})", "needs either 'pointer' or 'key'"},
        {R"({"events": [{"frame": 1, "key": "W", "x": 4}]})", "a key event has no 'x', 'y', 'toFrame' or 'button'"},
        {R"({"events": [{"frame": 1, "key": "W", "button": 1}]})", "a key event has no"},
        {R"({"events": [{"frame": 1, "pointer": "down", "x": 1, "y": 1, "button": 3}]})", "'button' must be 0, 1 or 2"},
        {R"({"events": [{"frame": 1, "key": "W", "hold": 1}]})", "unknown field 'hold'"},
        {R"({"frames": -5, "events": []})", "play.json: /frames: must be a whole number of frames"},
        {R"({"frameSeconds": 0.1, "events": []})", "play.json: /frameSeconds: must be a list of frame durations"},
        {R"({"frameSeconds": [0.1, 0], "events": []})", "/frameSeconds/1: must be a frame's duration in seconds"},
        {R"({"events": [7]})", "/events/0: expected an event object"},
        {R"({"frames": []})", "play.json: expected {\"events\": [...]}"},
        {R"({"events": [)", "play.json: not valid JSON: [json.exception.parse_error.101] parse error at line 1"},
        // A coordinate that overflows a float, or a glide whose span would.
        {R"({"events": [{"frame": 3, "pointer": "move", "x": 1e300, "y": 2}]})",
         "play.json: /events/0: 'x' and 'y' must be numbers from -100000 to 100000 pixels"},
        {R"({"events": [{"frame": 1, "pointer": "down", "x": -3e38, "y": 1},
                        {"frame": 2, "toFrame": 9, "pointer": "move", "x": 3e38, "y": 1}]})",
         "play.json: /events/0: 'x' and 'y' must be numbers from -100000"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptedInput::Parse(c.json, "play.json", error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Holds for the JSON library's own messages too, which are passed on within the line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    // The printing of a bad key recurses once per level of nesting.
    const std::string deep = R"({"events": [{"frame": 1, "key": )" + std::string(300, '[') + std::string(300, ']') + "}]}";
    std::string error;
    // The 300 brackets are balanced, so the text is well formed and only its depth is at fault. It
    // has to be refused while parsing, before any message tries to print the key.
    EXPECT_FALSE(ScriptedInput::Parse(deep, "play.json", error));
    EXPECT_NE(error.find("play.json: not valid JSON: nested deeper than 200 levels"), std::string::npos) << error;
}

TEST(ScriptedInput, AMissingFileIsRefused) {
    std::string error;
    EXPECT_FALSE(ScriptedInput::Load("/nonexistent/play.json", error));
    // The message must name the path, as the caller gets no other hint of which file was meant.
    EXPECT_NE(error.find("/nonexistent/play.json"), std::string::npos);
}

}  // namespace
