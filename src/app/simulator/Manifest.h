#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/runner/CommandLine.h"

namespace app {

/// What a simulation was made with, written beside its results as
/// "manifest.json": the settings (policy, card rule, seeds, levels, data
/// overrides, the runner's and the data's fingerprints), the seeds this
/// folder played, and the runs flagged as failures. Shards of one
/// simulation share the settings and none of the seeds.
struct Manifest {
    static constexpr const char* FILE = "manifest.json";

    nlohmann::json settings;
    std::string shard;  ///< "K/N"
    std::vector<uint32_t> seeds;
    std::vector<std::string> failures;  ///< one line each: "seed 12: stopped on its frame cap"

    /// The settings of a simulation; `cardRule` is the rule in effect.
    static Manifest Of(const SimulationOptions& options, const std::string& cardRule, std::vector<uint32_t> seeds);
    /// Shards joined: false with `error` saying which differ or overlap.
    static bool Join(const std::vector<Manifest>& shards, Manifest& joined, std::string& error);

    bool Write(const std::filesystem::path& dir, std::string& error) const;
    /// False with `error` set when the folder holds none or a broken one.
    static bool Read(const std::filesystem::path& dir, Manifest& out, std::string& error);
};

}  // namespace app
