#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <numeric>
#include <vector>

#include "game/framework/LevelManager.h"
#include "support/HeadlessGame.h"

namespace {

/// The game played through hundreds of level results in one process, as a
/// long session would: nothing may pile up from one level to the next.
class Soak : public HeadlessGame {
protected:
    /// One level: the first tap, a console win (a fail every third level),
    /// then the level change the result button starts, until the next level waits.
    void PlayLevel(int i) {
        TapAt({270, 700});
        Key(i % 3 == 2 ? "F" : "W");
        Framework::LevelManager::instance->TransitionLevel();
        for (int frame = 0; frame < 600 && StateNow() != State::Ready; ++frame) Frames(1);
        ASSERT_EQ(StateNow(), State::Ready);
    }
    /// The objects of the scene, averaged over `levels` levels (the roadside
    /// is thinned at random per level).
    double AverageObjects(int& played, int levels) {
        double sum = 0;
        for (int i = 0; i < levels; ++i) {
            PlayLevel(played++);
            sum += static_cast<double>(engine_->scene().objectCount());
        }
        return sum / levels;
    }
    static long ResidentKilobytes() {
        std::ifstream statm("/proc/self/statm");
        long pages = 0, resident = 0;
        statm >> pages >> resident;
        return resident * (sysconf(_SC_PAGESIZE) / 1024);
    }
};

TEST_F(Soak, HundredsOfLevelResultsKeepObjectsAndMemoryFlat) {
    int played = 0;
    Frames(10);
    double early = AverageObjects(played, 20);
    [[maybe_unused]] const long earlyMemory = ResidentKilobytes();
    while (played < 280) PlayLevel(played++);
    double late = AverageObjects(played, 20);
    [[maybe_unused]] const long lateMemory = ResidentKilobytes();
    EXPECT_EQ(played, 300);
    EXPECT_LT(late, early * 1.05 + 1) << "objects pile up: " << early << " then " << late;
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer's quarantine holds freed memory back on purpose.
    EXPECT_LT(lateMemory - earlyMemory, 4 * 1024) << "kB resident: " << earlyMemory << " then " << lateMemory;
#endif
}

}  // namespace
