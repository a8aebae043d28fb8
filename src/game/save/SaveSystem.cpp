/*
 * Keeps string-keyed values in one list of records and carries that list to and from disk. A
 * setter turns its value into text, scrambles it and puts it under its key; a getter finds the
 * record, undoes the scrambling and parses the text. Initialize has to run before a save can be
 * written: it loads the file, or else a backup that the checksums name, and hands the writer the
 * bytes that proved good. Saving turns the whole list into bytes on the calling thread and passes
 * them to one shared writer.
 */
#include "game/save/SaveSystem.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/RegularFile.h"
#include "game/save/NumberText.h"
#include "game/save/SaveWriter.h"
#include "game/save/SerializatorBinary.h"
#include "game/save/Utf8.h"

namespace {
constexpr std::string_view LOG_PREFIX = "[SaveGame] --> ";
constexpr char SEPARATOR = '|';
/// Every 16-bit character of a value is XOR-ed with this.
constexpr char32_t CRYPT_KEY = 0x5A;

// Built on first use. Its destructor at process exit still finishes a save that is waiting to be
// written.
SaveWriter& Writer() {
    static SaveWriter writer;
    return writer;
}

void Log(std::string_view message) { engine::Debug::Log(std::string(LOG_PREFIX) + std::string(message)); }

// A separator goes in only once the text holds something, so two parts give one separator, the
// count SplitFloats checks for.
std::string Join(std::initializer_list<float> parts) {
    std::string text;
    for (float part : parts) {
        if (!text.empty()) text += SEPARATOR;
        text += NumberText::FromFloat(part);
    }
    return text;
}

// The text's parts between separators as numbers (0 where a part is none),
// or nothing if there are not exactly `count` parts.
std::optional<std::vector<float>> SplitFloats(std::string_view text, std::size_t count) {
    // There is one separator fewer than parts: "1|2|3" has two and passes for a count of 3 only.
    // An empty text counts as one part.
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), SEPARATOR)) + 1 != count) return std::nullopt;
    std::vector<float> parts;
    for (std::size_t start = 0; parts.size() < count;) {
        // No separator follows the last part, so find gives npos and min turns it into the text's
        // end. The loop stops on the number of parts because start is by then one past the text's
        // size, where substr would throw.
        const std::size_t end = std::min(text.find(SEPARATOR, start), text.size());
        parts.push_back(NumberText::ToFloat(text.substr(start, end - start)).value_or(0.0f));
        start = end + 1;
    }
    return parts;
}

// Where an unreadable save file is kept: the first free of "<file>.corrupt",
// "<file>.corrupt.2", ... up to the bound. Once all are taken the last one is
// replaced, so the earliest copies (the player's own file) always stay.
std::filesystem::path CorruptCopyPath(const std::filesystem::path& path) {
    std::filesystem::path aside;
    for (int n = 1; n <= SaveSystem::MAX_CORRUPT_COPIES; ++n) {
        aside = path;
        aside += n == 1 ? ".corrupt" : ".corrupt." + std::to_string(n);
        std::error_code ec;
        // An error while looking also counts as "does not exist" and ends the search at this name.
        if (!std::filesystem::exists(aside, ec)) break;
    }
    return aside;
}

// Keeps a record of each key once, in the place where it was first stored.
void Put(DataState& state, std::string key, std::string scrambled) {
    // Compares the key in the form it is kept in, so callers pass it sanitized already, and the
    // value scrambled already.
    for (SaveData& item : state.items) {
        if (item.Key == key) {
            item.Value = std::move(scrambled);
            return;
        }
    }
    state.AddItem(SaveData(std::move(key), std::move(scrambled)));
}
}  // namespace

std::filesystem::path SaveSystem::GetPath() { return engine::Application::persistentDataPath() / file; }

void SaveSystem::Initialize(const std::string& fileName) {
    if (loaded) return;
    file = fileName;
    // Values set before this call are taken out first, because Load replaces `data` as a whole and
    // would drop them.
    DataState early = std::exchange(data, DataState{});
    // With writing disabled another copy of the game may be in the middle of a write, and its
    // temporary file has to stay.
    if (!writingDisabled_) RemoveLeftTemporaries();
    // What Load returns becomes the content of the backup at the next save, so it must be nothing
    // unless those bytes were good.
    Writer().Begin(GetPath(), Load());
    // These values are scrambled already. They go through Put and not ReplaceItem, which would
    // scramble them a second time and so turn them back into plain text.
    for (SaveData& item : early.items) Put(data, std::move(item.Key), std::move(item.Value));
    loaded = true;
}

void SaveSystem::RemoveLeftTemporaries() {
    // Writes cut off by a kill leave their temporary files; no other copy of
    // the game writes here while this one may.
    std::error_code ec;
    // The error_code forms keep a missing or unreadable directory from throwing; an error just
    // ends the loop.
    for (std::filesystem::directory_iterator it(GetPath().parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "Profile.bin" this takes "Profile.bin.tmp-1" and "Profile.bin.bak.tmp-1" but leaves
        // "Profile.bin.bak" and "Profile.bin.sum" alone.
        if (name.starts_with(file + ".") && name.find(".tmp-") != std::string::npos) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

std::optional<std::string> SaveSystem::Load() {
    const std::filesystem::path path = GetPath();
    std::string bytes, why;
    switch (engine::RegularFile::Read(path, SerializatorBinary::MAX_FILE_SIZE, bytes, why)) {
    case engine::RegularFile::Outcome::Missing: return std::nullopt;
    case engine::RegularFile::Outcome::Unreadable:
        // Nothing says the progress in it is lost: it stays for the player to mend.
        keepUnreadableFile_ = true;
        Log("The save file " + path.string() + " cannot be read (" + why +
            "); it is left as it is, and this run starts with no saved progress and does not save over it");
        return std::nullopt;
    case engine::RegularFile::Outcome::Refused: return SetAside(path, why, std::nullopt);
    case engine::RegularFile::Outcome::Read: break;
    }
    const std::optional<SaveChecksums> sums = ReadChecksums(path);
    if (sums && !sums->Names(bytes)) return SetAside(path, "it does not match its checksum", sums);
    std::string error;
    auto state = SerializatorBinary::FromBytes(bytes, error);
    if (!state) return SetAside(path, error, sums);
    // Replaced only after the bytes have parsed, so a failed load leaves the store empty and not
    // half filled.
    data = std::move(*state);
    Log("Loading the save file: " + path.string());
    // The bytes exactly as read, so that the backup made from them matches the file they came
    // from.
    return bytes;
}

std::optional<std::string> SaveSystem::SetAside(const std::filesystem::path& path, const std::string& why,
                                                const std::optional<SaveChecksums>& sums) {
    // Keep the player's file for a later look; the game goes on without it.
    const std::filesystem::path aside = CorruptCopyPath(path);
    std::error_code ec;
    // A failed rename only changes the log line; the backup is tried either way.
    std::filesystem::rename(path, aside, ec);
    std::string line = "The save file " + path.string() + " cannot be read (" + why + ")";
    line += ec ? " nor moved aside (" + ec.message() + ")" : "; moved it to " + aside.string();
    // Only a backup the checksums name is known to be this game's own.
    const std::filesystem::path backup = SaveWriter::BackupOf(path);
    std::string bytes, ignored;
    std::optional<DataState> state;
    // The order matters: without checksums the backup is not even opened, and Names needs the
    // bytes that Read has filled in.
    if (sums && engine::RegularFile::Read(backup, SerializatorBinary::MAX_FILE_SIZE, bytes, ignored) ==
                    engine::RegularFile::Outcome::Read && sums->Names(bytes))
        state = SerializatorBinary::FromBytes(bytes, ignored);
    if (!state) {
        Log(line + " and starting with no saved progress");
        return std::nullopt;
    }
    data = std::move(*state);
    Log(line + " and going on from its backup " + backup.string());
    // Counts as what is on disk from now on, so the next save writes this same good content to the
    // backup again and not the file that failed.
    return bytes;
}

std::optional<SaveChecksums> SaveSystem::ReadChecksums(const std::filesystem::path& path) {
    std::string text, ignored;
    // Any outcome but a full read counts as having no checksums.
    if (engine::RegularFile::Read(SaveWriter::ChecksumsOf(path), 4096, text, ignored) !=
        engine::RegularFile::Outcome::Read)
        return std::nullopt;
    // A save without checksums (an older one, or another program's) is read as it is.
    return SaveChecksums::Parse(text, path.filename().string(), SaveWriter::BackupOf(path).filename().string());
}

void SaveSystem::SaveToDisk() { Submit(true); }

void SaveSystem::SaveInBackground() { Submit(false); }

void SaveSystem::Submit(bool wait) {
    if (writingDisabled_) return;
    // Before Initialize the file name is unknown and the player's file unread:
    // writing now would replace it with a partial store.
    if (!loaded) {
        Log("Not saving: the save store was never initialised");
        return;
    }
    // Writing an empty store would push the last save down into the backup.
    if (data.items.empty()) return;
    if (keepUnreadableFile_) {
        Log("Not saving: the save file " + GetPath().string() + " could not be read and is left as it is");
        return;
    }
    std::error_code ec;
    // The result is not looked at: without the directory the write itself fails, and SaveWriter
    // logs and remembers that.
    std::filesystem::create_directories(GetPath().parent_path(), ec);
    // The records become bytes here, on the calling thread, so the writing thread works on its own
    // copy and never touches `data`, which has no lock.
    Writer().Submit(SerializatorBinary::SaveBinary(data));
    if (wait) Writer().Wait();
}

// The flags are tested first, so there is no wait for the writer when no save would have been
// passed to it.
bool SaveSystem::lastSaveFailed() { return !writingDisabled_ && (keepUnreadableFile_ || Writer().failed()); }

bool SaveSystem::saveFailing() { return !writingDisabled_ && (keepUnreadableFile_ || Writer().failedSoFar()); }

void SaveSystem::DisableWriting() { writingDisabled_ = true; }

void SaveSystem::Reset() {
    // Begin waits for writes still going on, so a save of the run before cannot land after the
    // reset. The empty path and missing bytes make the writer forget the old file.
    Writer().Begin({}, std::nullopt);
    file.clear();
    loaded = false;
    data = DataState{};
    keepUnreadableFile_ = false;
    writingDisabled_ = false;
}

// Both scrambles and unscrambles, since XOR with the same key twice gives the text back: "1"
// (0x31) becomes "k" (0x6B), and "k" becomes "1" again.
std::string SaveSystem::Crypt(std::string_view text) {
    // Works on UTF-16 code units, so that the result stays valid text: the key
    // only touches the low 8 bits, and surrogates stay surrogates.
    const std::string valid = Utf8::Sanitize(text);
    std::string out;
    // The key has neither bit 7 nor a higher bit set, so a character keeps its length in UTF-8 and
    // the result is as long as the input.
    out.reserve(valid.size());
    std::size_t pos = 0;
    char32_t codePoint;
    while (Utf8::Decode(valid, pos, codePoint)) {
        // One UTF-16 unit. Sanitized text holds no surrogates, and changing the low byte cannot
        // turn another unit into one.
        if (codePoint < 0x10000) {
            Utf8::Append(out, codePoint ^ CRYPT_KEY);
        } else {
            // Split into a surrogate pair, with each half XOR-ed: U+1F600 is D83D DE00, which
            // becomes D867 DE5A and is joined again to U+29E5A. The result stays at 0x10000 or
            // above, so the way back takes this branch too.
            const char32_t offset = codePoint - 0x10000;
            const char32_t high = (0xD800 + (offset >> 10)) ^ CRYPT_KEY;
            const char32_t low = (0xDC00 + (offset & 0x3FF)) ^ CRYPT_KEY;
            Utf8::Append(out, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
        }
    }
    return out;
}

void SaveSystem::ReplaceItem(std::string_view name, std::string_view text) {
    // The name is sanitized just as in Find, so a name with invalid bytes still finds its own
    // record.
    Put(data, Utf8::Sanitize(name), Crypt(text));
}

// The pointer leads into the list of records: use it before anything is stored or loaded again.
const SaveData* SaveSystem::Find(std::string_view name) {
    const std::string key = Utf8::Sanitize(name);
    for (const SaveData& item : data.items)
        if (item.Key == key) return &item;
    return nullptr;
}

void SaveSystem::SetInt(std::string_view name, int val) {
    if (!name.empty()) ReplaceItem(name, NumberText::FromInt(val));
}
void SaveSystem::SetFloat(std::string_view name, float val) {
    if (!name.empty()) ReplaceItem(name, NumberText::FromFloat(val));
}
void SaveSystem::SetString(std::string_view name, std::string_view val) {
    if (!name.empty()) ReplaceItem(name, val);
}
void SaveSystem::SetBool(std::string_view name, bool val) {
    // iBool compares with exactly this "1", so the two must change together.
    if (!name.empty()) ReplaceItem(name, val ? "1" : "0");
}
void SaveSystem::SetVector2(std::string_view name, engine::Vector2 val) {
    if (!name.empty()) ReplaceItem(name, Join({val.x, val.y}));
}
void SaveSystem::SetVector3(std::string_view name, engine::Vector3 val) {
    if (!name.empty()) ReplaceItem(name, Join({val.x, val.y, val.z}));
}
void SaveSystem::SetColor(std::string_view name, engine::Color val) {
    if (!name.empty()) ReplaceItem(name, Join({val.r, val.g, val.b, val.a}));
}

// The setters store nothing under an empty name, so the getters answer for it without a lookup.
int SaveSystem::GetInt(std::string_view name) { return name.empty() ? 0 : iInt(name, -1); }
float SaveSystem::GetFloat(std::string_view name) { return name.empty() ? 0.0f : iFloat(name, 0.0f); }
std::string SaveSystem::GetString(std::string_view name) { return name.empty() ? "" : iString(name, ""); }
bool SaveSystem::GetBool(std::string_view name) { return name.empty() ? false : iBool(name, false); }
engine::Vector2 SaveSystem::GetVector2(std::string_view name) {
    return name.empty() ? engine::Vector2::zero() : iVector2(name, engine::Vector2::zero());
}
engine::Vector3 SaveSystem::GetVector3(std::string_view name) {
    return name.empty() ? engine::Vector3::zero() : iVector3(name, engine::Vector3::zero());
}
engine::Color SaveSystem::GetColor(std::string_view name) {
    return name.empty() ? engine::Color::white() : iColor(name, engine::Color::white());
}

int SaveSystem::iInt(std::string_view name, int defaultValue) {
    const SaveData* item = Find(name);
    // Two different fallbacks: a missing key gives defaultValue, while a stored text that is no
    // integer gives 0. iFloat does the same.
    return item ? NumberText::ToInt(Crypt(item->Value)).value_or(0) : defaultValue;
}

float SaveSystem::iFloat(std::string_view name, float defaultValue) {
    const SaveData* item = Find(name);
    return item ? NumberText::ToFloat(Crypt(item->Value)).value_or(0.0f) : defaultValue;
}

std::string SaveSystem::iString(std::string_view name, std::string defaultValue) {
    const SaveData* item = Find(name);
    return item ? Crypt(item->Value) : defaultValue;
}

bool SaveSystem::iBool(std::string_view name, bool defaultValue) {
    const SaveData* item = Find(name);
    // Any other stored text, "true" included, reads as false.
    return item ? Crypt(item->Value) == "1" : defaultValue;
}

engine::Vector2 SaveSystem::iVector2(std::string_view name, engine::Vector2 defaultValue) {
    const SaveData* item = Find(name);
    if (!item) return defaultValue;
    // A value with another number of parts gives the default and not its first parts: a stored
    // Vector3 has three and is refused here.
    const auto parts = SplitFloats(Crypt(item->Value), 2);
    return parts ? engine::Vector2((*parts)[0], (*parts)[1]) : defaultValue;
}

engine::Vector3 SaveSystem::iVector3(std::string_view name, engine::Vector3 defaultValue) {
    const SaveData* item = Find(name);
    if (!item) return defaultValue;
    const auto parts = SplitFloats(Crypt(item->Value), 3);
    return parts ? engine::Vector3((*parts)[0], (*parts)[1], (*parts)[2]) : defaultValue;
}

engine::Color SaveSystem::iColor(std::string_view name, engine::Color defaultValue) {
    const SaveData* item = Find(name);
    if (!item) return defaultValue;
    // A bad part does not bring back the default colour: "1|x|0|1" reads as (1, 0, 0, 1).
    const auto parts = SplitFloats(Crypt(item->Value), 4);
    return parts ? engine::Color((*parts)[0], (*parts)[1], (*parts)[2], (*parts)[3]) : defaultValue;
}
