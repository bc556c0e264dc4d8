#include <gtest/gtest.h>

#include <vector>

#include "campaign/map/month_events.h"
#include "map_scene_fixture.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using campaign_test::MapSceneTest;

constexpr int kSpeakers = 4;  // kingdom 0's month speakers

// The player's province 0 is struck in a month: the picture slides in, the
// speaker tells the event, the banner's wait starts again and the event's
// sound plays; the event has changed the world already.
TEST_F(MapSceneTest, AnEventInThePlayersProvinceIsShownAndTold) {
  struct Case {
    int month;
    std::vector<ScriptedDraw> event_draws;  // after the province and the candidate
    int kind;
    bool alarm;
  };
  int members = 0;
  for (int16_t g : world.KingdomTable[0].members) members += g >= 0 && g < 220;
  const std::vector<Case> cases = {
      {0, std::vector<ScriptedDraw>(members, {10, 9}), 15, false},  // the doctor
      {1, {{5, 4}, {2, 0}}, 19, true},                            // the fire dragon
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    world.CurrentMonth = c.month;
    world.ProvinceTable[0].barrier = 5;
    const int health = world.GeneralTable[world.KingdomTable[0].members[0]].health;
    std::vector<ScriptedDraw> draws = {{kSpeakers, 0}};
    if (c.month == 0) draws.insert(draws.end(), 4, {35, 0});
    draws.push_back({40, 0});
    draws.push_back({2, 0});
    draws.insert(draws.end(), c.event_draws.begin(), c.event_draws.end());
    draws.push_back({kSpeakers, 1});
    {
      ScriptedRandom scripted(draws);
      Enter();
      // The banner's look, not its address: a freed picture's place is reused.
      auto look = [this] {
        const platform::Surface* p = map().MonthPicture.get();
        std::vector<uint32_t> v;
        if (!p) return v;
        v = {static_cast<uint32_t>(p->Width()), static_cast<uint32_t>(p->Height())};
        for (int i = 0; i < 16; ++i) v.push_back(p->GetPixel(i * p->Width() / 16, i * p->Height() / 16));
        return v;
      };
      const std::vector<uint32_t> banner = look();
      Frame(3001);
      EXPECT_NE(look(), banner) << "the event's picture replaces the banner";
    }
    EXPECT_TRUE(map().MonthPicture);
    EXPECT_EQ(map().Cycle.EventKind, c.kind);
    EXPECT_EQ(map().Cycle.CycleStep, kCycleTurnsStart);
    EXPECT_EQ(map().Cycle.StepStartTick, sys().Ticks());
    EXPECT_EQ(map().HintText, MessageText::Text(EventMessage(world, map().FaceGeneral, c.kind, 0)));
    EXPECT_FALSE(map().HintText.text().empty());
    EXPECT_EQ(map().Sounds.MonthEventSoundSlot, c.alarm ? map().Sounds.AlarmSoundSlot : map().Sounds.EventSoundSlot);
    if (c.kind == 15) {
      EXPECT_EQ(world.GeneralTable[world.KingdomTable[0].members[0]].health, health + 14 - 1);
    }
    if (c.kind == 19) {
      EXPECT_EQ(world.ProvinceTable[0].barrier, 2);
    }
    // The picture goes after its own wait, and the turns start.
    Frame(3001);
    EXPECT_FALSE(map().MonthPicture);
    EXPECT_EQ(map().Sounds.MonthEventSoundSlot, -1);
    EXPECT_EQ(map().Cycle.CycleStep, kCycleTurns);
    map().Leave(0);
    scene_.reset();
  }
}

}  // namespace
