#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/save/DataState.h"
#include "game/save/SaveChecksums.h"

/// The player's progress between runs: string-keyed values held in memory for
/// the whole process and written to one file in the application's persistent
/// data directory. Every value is kept as text, scrambled so the file does not
/// show it at a glance; keys are kept as they are. Main thread only.
class SaveSystem {
public:
    /// Unreadable save files kept aside at most.
    static constexpr int MAX_CORRUPT_COPIES = 10;

    SaveSystem() = delete;

    /// Once per process: reads the file `fileName` in the data directory, or
    /// starts empty when there is none. A file whose content is no save (or
    /// fails its checksum, see SaveWriter) is moved aside to
    /// "<fileName>.corrupt" (then ".corrupt.2" and on, up to
    /// MAX_CORRUPT_COPIES), and the backup is read in its place when it is
    /// good; else the store starts empty. A file the system will not let be
    /// read (permissions, an I/O error) is left where it is and never written
    /// over in this run. Later calls do nothing. Values stored before this
    /// call are kept over the file's.
    static void Initialize(const std::string& fileName);

    /// Writes every record to the file, replacing it safely as a whole (with
    /// its backup and checksums, see SaveWriter), and waits until it is on
    /// disk; writes nothing while the store is empty or not yet initialised.
    static void SaveToDisk();
    /// The same without waiting: the writing goes on beside the game.
    static void SaveInBackground();
    /// Whether the latest save did not reach the disk (a failed write, or a
    /// file that could not be read and so is not written over). Waits for a
    /// write in progress.
    static bool lastSaveFailed();
    /// The same without waiting: what the saves finished so far tell.
    static bool saveFailing();
    /// Plays without writing the file at all (a second copy of the game on
    /// one data directory, tests); saves are then skipped without a line.
    static void DisableWriting();
    static bool writingDisabled() { return writingDisabled_; }

    // Setters do nothing for an empty name.
    static void SetInt(std::string_view name, int val);
    static void SetFloat(std::string_view name, float val);
    static void SetString(std::string_view name, std::string_view val);
    static void SetBool(std::string_view name, bool val);
    static void SetVector2(std::string_view name, engine::Vector2 val);
    static void SetVector3(std::string_view name, engine::Vector3 val);
    static void SetColor(std::string_view name, engine::Color val);

    /// -1 for a key never stored, 0 for an empty name or text that is no integer.
    static int GetInt(std::string_view name);
    /// 0 for an empty name, a key never stored or text that is no number.
    static float GetFloat(std::string_view name);
    /// Empty for an empty name or a key never stored.
    static std::string GetString(std::string_view name);
    /// True only for a value stored as "1".
    static bool GetBool(std::string_view name);
    /// (0, 0) unless the text has exactly 2 parts; a part that is no number reads 0.
    static engine::Vector2 GetVector2(std::string_view name);
    /// (0, 0, 0) unless the text has exactly 3 parts; a part that is no number reads 0.
    static engine::Vector3 GetVector3(std::string_view name);
    /// Opaque white unless the text has exactly 4 parts; a part that is no number reads 0.
    static engine::Color GetColor(std::string_view name);

    /// Back to the state of process start: not initialised, no records. For
    /// tests, which start many runs of the game in one process.
    static void Reset();

private:
    static std::filesystem::path GetPath();
    /// Reads the file into `data`; what was read, when it is good, else nothing.
    static std::optional<std::string> Load();
    /// Moves a file that is no good save aside and reads the backup instead
    /// when the checksums name it; what was read, or nothing.
    static std::optional<std::string> SetAside(const std::filesystem::path& path, const std::string& why,
                                               const std::optional<SaveChecksums>& sums);
    static void RemoveLeftTemporaries();
    static std::optional<SaveChecksums> ReadChecksums(const std::filesystem::path& path);
    static void Submit(bool wait);
    static void ReplaceItem(std::string_view name, std::string_view text);
    static std::string Crypt(std::string_view text);
    static const SaveData* Find(std::string_view name);

    static int iInt(std::string_view name, int defaultValue);
    static float iFloat(std::string_view name, float defaultValue);
    static std::string iString(std::string_view name, std::string defaultValue);
    static bool iBool(std::string_view name, bool defaultValue);
    static engine::Vector2 iVector2(std::string_view name, engine::Vector2 defaultValue);
    static engine::Vector3 iVector3(std::string_view name, engine::Vector3 defaultValue);
    static engine::Color iColor(std::string_view name, engine::Color defaultValue);

    static inline std::string file;
    static inline bool loaded = false;
    static inline DataState data;
    static inline bool keepUnreadableFile_ = false;  ///< the file could not be read: it is not written over
    static inline bool writingDisabled_ = false;
};
