// The input-file reader against any text: a script it takes must only ever
// put finite pointer positions into the game.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script = engine::ScriptedInput::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz",
                                               error);
    if (!script) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    engine::Input::Reset();
    // The frames of the first few seconds, then one far ahead, where every
    // remaining event and glide is due at once.
    for (uint64_t frame = 1; frame <= 300; ++frame) {
        script->Produce(frame);
        engine::Input::ApplyQueued();
        engine::Vector3 p = engine::Input::mousePosition();
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) __builtin_trap();
    }
    script->Produce(UINT64_MAX);
    engine::Input::ApplyQueued();
    return 0;
}
