#pragma once

#include <vector>

#include "app/runner/CommandLine.h"
#include "app/simulator/ResultsTable.h"

namespace app {

/// `runner simulate`: plays seeded autopilot runs of consecutive levels, each
/// in a runner process of its own with a fresh data directory (so the saved
/// difficulty adapts as it does for a real player), so many at once. It
/// shows its progress, adds every finished run's levels to results.csv at
/// once (an interrupted simulation keeps them), and at the end draws the
/// charts and prints the summary. Every data file is loaded (with the
/// overrides) before the first run starts. A run that stops on its frame
/// cap, has a level outlast the level limit or stands still is a failure,
/// named in the summary and the manifest. A shard only writes its rows;
/// `Merge` joins the shards of one simulation.
class Simulator {
public:
    /// Exit codes: 0 done, 1 when some runs failed, 2 for data that fails to
    /// load or an out folder that cannot be written, 130 when interrupted
    /// (the rows so far are kept).
    static int Simulate(const SimulationOptions& options);
    /// Exit codes: 0 done, 1 for a shard that cannot be read or shards that
    /// overlap or were made with other settings, 2 for an out folder that
    /// cannot be written.
    static int Merge(const MergeOptions& options);

private:
    /// One simulation into its out folder; its rows in `played` when asked.
    static int SimulateOne(const SimulationOptions& options, std::vector<LevelRow>* played);
    /// One simulation per value of --sweep, then the win rate by value.
    static int Sweep(const SimulationOptions& options);
};

}  // namespace app
