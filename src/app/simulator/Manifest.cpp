/*
 * Records what a simulation was made with, so that separately run shards can be checked before
 * their results are joined. Of collects the options and fingerprints the program and its data;
 * Write and Read carry that through a JSON file. Join accepts shards whose settings match the
 * first one's and whose seeds do not overlap. Fingerprints depend on the order in which bytes are
 * folded, so files are always hashed in sorted order.
 */
#include "app/simulator/Manifest.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "app/runner/Runner.h"

namespace app {

namespace fs = std::filesystem;

namespace {

/// FNV-1a, 64 bits, over a file's bytes, folded into `hash`.
void Fold(const fs::path& file, uint64_t& hash) {
    std::ifstream in(file, std::ios::binary);
    char buffer[1 << 16];
    // The last block is usually short and makes read fail, yet its bytes still count; a 70000-byte
    // file gives 65536, then 4464, then ends at zero.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 0x100000001b3ull;
        }
    }
}

std::string Hex(uint64_t hash) {
    // Sixteen hex digits and the terminating null; leading zeros are kept so that every
    // fingerprint has the same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

constexpr uint64_t FNV_START = 0xcbf29ce484222325ull;

/// The running program's bytes: two simulations by one build share it.
std::string RunnerFingerprint() {
    uint64_t hash = FNV_START;
    std::error_code ec;
    // On Linux this link names the executable of the running process, whatever path or working
    // directory it was started from.
    Fold(fs::read_symlink("/proc/self/exe", ec), hash);
    return Hex(hash);
}

/// Every data file's name and bytes, in name order.
std::string DataFingerprint(const fs::path& root) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    // Directory iteration has no fixed order, so without sorting the same data could give
    // different fingerprints.
    std::sort(files.begin(), files.end());
    uint64_t hash = FNV_START;
    for (const fs::path& file : files) {
        // The path relative to the root goes in before the bytes: a renamed file changes the
        // result, while moving the whole folder does not.
        for (char c : fs::relative(file, root).generic_string()) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ull;
        }
        Fold(file, hash);
    }
    return Hex(hash);
}

}  // namespace

Manifest Manifest::Of(const SimulationOptions& o, const std::string& cardRule, std::vector<uint32_t> seeds) {
    Manifest m;
    const fs::path resources = o.resourcesDir.empty() ? DefaultResourcesDir() : fs::path(o.resourcesDir);
    // Join compares everything in here, so only values that all shards of one simulation share
    // belong in it. The shard's position and its own seeds are kept outside for that reason.
    m.settings = {{"policy", o.policy},
                  {"cardRule", cardRule},
                  {"seeds", o.seeds},
                  {"levels", o.levels},
                  {"set", o.overrides},
                  {"levelLimit", o.levelLimit},
                  {"resources", o.resourcesDir},
                  {"runner", RunnerFingerprint()},
                  {"data", DataFingerprint(resources)}};
    m.shard = std::to_string(o.shard) + "/" + std::to_string(o.shardCount);
    m.seeds = std::move(seeds);
    return m;
}

bool Manifest::Join(const std::vector<Manifest>& shards, Manifest& joined, std::string& error) {
    // Cleared first, so an empty list succeeds with an empty manifest. After a failure it holds
    // only what was gathered so far and must not be used.
    joined = {};
    if (shards.empty()) return true;
    joined.settings = shards.front().settings;
    std::set<uint32_t> seen;
    for (size_t i = 0; i < shards.size(); ++i) {
        const Manifest& shard = shards[i];
        // A key the first shard lacks reads as null there, so it is reported as a difference like
        // any other.
        for (const auto& [key, value] : shard.settings.items())
            if (joined.settings.value(key, nlohmann::json()) != value) {
                error = "shard " + std::to_string(i + 1) + " was made with other settings (" + key + ": " +
                        value.dump() + ", not " + joined.settings.value(key, nlohmann::json()).dump() + ")";
                return false;
            }
        for (uint32_t seed : shard.seeds)
            if (!seen.insert(seed).second) {
                error = "shards overlap: seed " + std::to_string(seed) + " is in two of them";
                return false;
            }
        joined.failures.insert(joined.failures.end(), shard.failures.begin(), shard.failures.end());
    }
    // The set hands the seeds over in ascending order, whatever order the shards came in.
    joined.seeds.assign(seen.begin(), seen.end());
    joined.shard = "1/1";
    return true;
}

bool Manifest::Write(const fs::path& dir, std::string& error) const {
    const nlohmann::json j = {{"settings", settings}, {"shard", shard}, {"seeds", seeds}, {"failures", failures}};
    // The new text goes to a neighbouring file first and replaces the old one by a rename, so a
    // failed write leaves the previous manifest as it was. The inner block closes the stream
    // before that rename.
    const fs::path file = dir / FILE, temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary);
        out << j.dump(2) << "\n";
        // Output is buffered, so a full disk may only show when it is flushed.
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) error = "cannot replace " + file.string() + ": " + ec.message();
    return !ec;
}

bool Manifest::Read(const fs::path& dir, Manifest& out, std::string& error) {
    const fs::path file = dir / FILE;
    std::ifstream in(file);
    // With exceptions turned off, bad JSON or an unopened file yields a discarded value that the
    // next check catches.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!in.is_open() || j.is_discarded() || !j.is_object() || !j.contains("settings") || !j["settings"].is_object() ||
        !j.contains("seeds") || !j["seeds"].is_array()) {
        error = file.string() + (in.is_open() ? ": not a simulation's manifest" : ": cannot be read");
        return false;
    }
    // `out` is touched only after the required parts were found, so a rejected file leaves the
    // caller's manifest alone.
    out = {};
    out.settings = j["settings"];
    out.shard = j.value("shard", "");
    for (const auto& seed : j["seeds"])
        if (seed.is_number_unsigned()) out.seeds.push_back(seed.get<uint32_t>());
    // Failures are optional, unlike settings and seeds; entries that are not text are skipped.
    if (j.contains("failures") && j["failures"].is_array())
        for (const auto& f : j["failures"])
            if (f.is_string()) out.failures.push_back(f.get<std::string>());
    return true;
}

}  // namespace app
