#pragma once

#include <string>

namespace Karvel::TessinSDK {

/// The publisher SDK as the game sees it: level progress for the analytics
/// service.
class TessinSDK {
public:
    enum class LevelEvents { Start = 0, Fail = 1, Complete = 2 };

    /// Sends one progression event named "level" and the number in at least
    /// four digits; a value outside the three events sends nothing.
    static void TrackLevelEvents(LevelEvents eventType, int levelIndex);

    /// "level0001" for 1, "level-0005" for -5, "level12345" for 12345.
    static std::string ProgressionName(int levelIndex);
};

}  // namespace Karvel::TessinSDK
