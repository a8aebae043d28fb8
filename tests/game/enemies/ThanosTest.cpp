/*
 * Checks that each init event removes about the set percentage of a group's children, and that
 * nothing happens during play or once the group is gone. Groups come from fixture templates with
 * plain children added, and the child count is read after a frame, since removal waits for the
 * frame's end.
 */
#include <gtest/gtest.h>

#include "game/enemies/Thanos.h"
#include "support/EnemyWorld.h"

namespace {

class ThanosTest : public EnemyWorld {
protected:
    /// A group of the fixture template `path` with `children` pieces.
    engine::GameObject* Group(const char* path, int children) {
        engine::GameObject* group = Spawn(path);
        // The pieces are in place before the group's first frame runs its start.
        for (int i = 0; i < children; ++i) engine::GameObject::Create("Tree", &group->transform());
        Frame();  // its start
        return group;
    }
    static int Count(engine::GameObject* group) { return group->transform().childCount(); }
};

TEST_F(ThanosTest, EachInitThinsTheGroupByItsPercentage) {
    engine::GameObject* half = Group("Templates/Thanos50", 200);
    engine::GameObject* all = Group("Templates/Thanos100", 20);
    engine::GameObject* empty = Group("Templates/Thanos100", 0);
    events->Init();
    EXPECT_EQ(Count(half), 200) << "removed at the frame's end";
    Frame();
    // Half of 200 is 100; the 30 to either side leave room for chance.
    EXPECT_GT(Count(half), 70);
    EXPECT_LT(Count(half), 130);
    EXPECT_EQ(Count(all), 0);
    EXPECT_EQ(Count(empty), 0);

    int left = Count(half);
    events->Init();  // the next level's init thins what is left
    Frame();
    EXPECT_LT(Count(half), left);
}

TEST_F(ThanosTest, NothingIsThinnedDuringPlayOrAfterTheGroupIsGone) {
    engine::GameObject* group = Group("Templates/Thanos100", 5);
    StartPlaying();
    // At 100 % even one accepted init would empty the group, so five left means it was ignored.
    events->Init();
    Frame();
    EXPECT_EQ(Count(group), 5);

    size_t subscribers = events->OnInit.subscriberCount();
    engine::Destroy(group);
    Frame();
    EXPECT_EQ(events->OnInit.subscriberCount(), subscribers - 1);
}

}  // namespace
