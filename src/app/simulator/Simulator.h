#pragma once

#include "app/runner/CommandLine.h"

namespace app {

/// `runner simulate`: plays seeded autopilot runs of consecutive levels, each
/// in a runner process of its own with a fresh data directory (so the saved
/// difficulty adapts as it does for a real player), so many at once. It
/// shows its progress, adds every finished run's levels to results.csv at
/// once (an interrupted simulation keeps them), and at the end draws the
/// charts and prints the summary. A shard only writes its rows; `Merge`
/// joins the shards.
class Simulator {
public:
    /// Exit codes: 0 done, 1 when some runs failed, 2 for an out folder that
    /// cannot be written, 130 when interrupted (the rows so far are kept).
    static int Simulate(const SimulationOptions& options);
    /// Exit codes: 0 done, 1 for a shard that cannot be read, 2 for an out folder that cannot be written.
    static int Merge(const MergeOptions& options);
};

}  // namespace app
