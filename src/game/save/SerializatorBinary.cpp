/*
 * Ties the save store's DataState to the NRBF writer and reader. LoadBinary only adds reading the
 * file and then goes through FromBytes, so both judge the content alike.
 */
#include "game/save/SerializatorBinary.h"

#include "engine/core/RegularFile.h"
#include "game/save/NrbfReader.h"
#include "game/save/NrbfWriter.h"

std::string SerializatorBinary::SaveBinary(const DataState& state) { return NrbfWriter::Write(state); }

std::optional<DataState> SerializatorBinary::LoadBinary(const std::filesystem::path& dataPath, std::string& error) {
    std::string bytes, why;
    // Only reading errors are worded here; for bad content the reader sets `error`.
    if (engine::RegularFile::Read(dataPath, MAX_FILE_SIZE, bytes, why) != engine::RegularFile::Outcome::Read) {
        error = "cannot read it: " + why;
        return std::nullopt;
    }
    return FromBytes(bytes, error);
}

std::optional<DataState> SerializatorBinary::FromBytes(std::string_view bytes, std::string& error) {
    return NrbfReader::Read(bytes, error);
}
