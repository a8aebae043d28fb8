// The save reader against any bytes: it must refuse what is no save file with
// a reason, and what it reads must write back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/save/NrbfReader.h"
#include "game/save/NrbfWriter.h"
#include "game/save/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto state = NrbfReader::Read(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!state) {
        if (error.empty()) __builtin_trap();  // every refusal says why
        return 0;
    }
    for (const auto& item : state->items) {
        (void)NumberText::ToInt(item.Value);
        (void)NumberText::ToFloat(item.Value);
    }
    auto again = NrbfReader::Read(NrbfWriter::Write(*state), error);
    if (!again || *again != *state) __builtin_trap();
    return 0;
}
