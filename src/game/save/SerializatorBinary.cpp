#include "game/save/SerializatorBinary.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "game/save/AtomicFile.h"
#include "game/save/NrbfReader.h"
#include "game/save/NrbfWriter.h"

bool SerializatorBinary::SaveBinary(const DataState& state, const std::filesystem::path& dataPath,
                                    std::string& error) {
    return AtomicFile::Replace(dataPath, NrbfWriter::Write(state), error);
}

std::optional<DataState> SerializatorBinary::LoadBinary(const std::filesystem::path& dataPath, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(dataPath, ec);
    if (ec) {
        error = "cannot read it: " + ec.message();
        return std::nullopt;
    }
    if (size > MAX_FILE_SIZE) {
        error = "it is too large (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::ifstream in(dataPath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || !in.is_open()) {
        error = "cannot read it";
        return std::nullopt;
    }
    return NrbfReader::Read(bytes, error);
}
