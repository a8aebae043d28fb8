/*
 * Translates the game's level events into progression events of the analytics service, and drops
 * them when there is no current analytics client.
 */
#include "game/publisher/TessinSDK.h"

#include <cstdio>

#include "engine/services/Analytics.h"

namespace Karvel::TessinSDK {

std::string TessinSDK::ProgressionName(int levelIndex) {
    char digits[24];
    long long n = levelIndex;  // wide enough to negate the smallest int
    // The sign is printed apart because the width of four would count it: -5 would become "-005"
    // instead of "-0005".
    std::snprintf(digits, sizeof digits, "%s%04lld", n < 0 ? "-" : "", n < 0 ? -n : n);
    return std::string("level") + digits;
}

void TessinSDK::TrackLevelEvents(LevelEvents eventType, int levelIndex) {
    using Status = engine::Analytics::ProgressionStatus;
    Status status;
    switch (eventType) {
        case LevelEvents::Start: status = Status::Start; break;
        case LevelEvents::Fail: status = Status::Fail; break;
        case LevelEvents::Complete: status = Status::Complete; break;
        // Leaves before status is read, since no case has set it.
        default: return;
    }
    if (auto* analytics = engine::Analytics::current()) analytics->ProgressionEvent(status, ProgressionName(levelIndex));
}

}  // namespace Karvel::TessinSDK
