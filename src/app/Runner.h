#pragma once

#include "app/CommandLine.h"

namespace app {

/// Boots the engine with the first scene (or the named one) and runs frames
/// until the frame limit, a quit request or the window closing. Returns the
/// process exit code: 0, 1 for data that fails to load, 2 for a platform
/// that cannot run the asked mode.
int Run(const Options& options);

}  // namespace app
