#pragma once

#include "app/runner/CommandLine.h"

namespace app {

/// `runner compare DIR_A DIR_B`: two simulations side by side, per level
/// and per template: both win rates with their 95% bands and whether they
/// differ significantly (a two-proportion test at the 5% level), the mean
/// duration and difficulty; and "compare.png", both win rates by level.
class Comparison {
public:
    /// Exit codes: 0 done, 1 for a folder that holds no results, 2 for a chart that cannot be written.
    static int Run(const CompareOptions& options);
};

}  // namespace app
