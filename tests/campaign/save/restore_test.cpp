// A saved game entered on a new map scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "campaign/map/map_rules.h"
#include "campaign/save/save_codec.h"
#include "campaign_fixture.h"
#include "map/map_scene_fixture.h"

namespace {

using namespace campaign;
using campaign_test::SameWorld;

class RestoreTest : public campaign_test::MapSceneTest {
 protected:
  // The fixture's game saved in month 2 with the player's turn at index 17
  // of an order of its own.
  readers::SaveImage SavedInMonth2() {
    World saved = world;
    saved.CurrentMonth = 2;
    saved.CurrentYear = 4;
    saved.SoundSwitches = engine::kSoundMusicOff;
    saved.MasterVolume = -1500;
    MapSaveState map;
    std::iota(map.TurnOrder.begin(), map.TurnOrder.end(), 0);
    std::reverse(map.TurnOrder.begin(), map.TurnOrder.end());
    std::swap(map.TurnOrder[17], *std::find(map.TurnOrder.begin(), map.TurnOrder.end(), saved.PlayerKingdom));
    map.TurnIndex = 17;
    map.ActedFlags[2] = 1;
    map.AttackedThisMonth = 1;
    map.UpkeepLossFlags[9] = 1;
    map.PendingEvent = 5;
    saved_map_ = map;
    readers::SaveImage image;
    EXPECT_TRUE(readers::ReadSaveImage(EncodeSave(saved, map), &image));
    return image;
  }
  // Another game running where the save lands.
  void RunAnotherGame() {
    InitNewGameState(world);
    StartNewGame(world, 10, 1);
  }
  MapSaveState saved_map_;
};

TEST_F(RestoreTest, TheGameResumesInThePlayersTurnOfTheSavedMonth) {
  const readers::SaveImage image = SavedInMonth2();
  RunAnotherGame();
  const World before = world;
  const auto expected = DecodeSave(image, before);
  ASSERT_TRUE(expected);
  scene_ = std::make_unique<MapScene>(world);
  scene_->Enter(engine::kModeCampaign, const_cast<readers::SaveImage*>(&image));
  EXPECT_TRUE(SameWorld(world, expected->world));
  EXPECT_TRUE(TakeMapSaveState(map().Cycle, map().Commands) == saved_map_);
  EXPECT_EQ(engine::SoundSwitches, engine::kSoundMusicOff);
  EXPECT_EQ(engine::MasterVolume, -1500);
  // The command menu of month 2, no banner, no turn marks.
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
  EXPECT_EQ(map().Cycle.ShowTurnMarks, 0);
  EXPECT_EQ(map().MonthPicture, nullptr);
  std::vector<int> codes(map().Buttons.ButtonCodes.begin(), map().Buttons.ButtonCodes.begin() + map().Buttons.ButtonCount);
  EXPECT_EQ(codes, (std::vector<int>{211, 212, 251}));
  // The calendar shows month 3: its mark runs, the others are stopped.
  ASSERT_NE(map().MonthMarkSheet, nullptr);
  for (int i = 0; i < map().MonthMarkSheet->ObjectCount; ++i)
    EXPECT_EQ(map().MonthMarkSheet->Objects[i].State, i == 2 ? 2 : 0) << i;
  // The end of the turn goes on with the kingdom at index 18.
  EndTurn();
  Frame(1);
  EXPECT_EQ(map().Cycle.TurnIndex, 18);
  const int next = saved_map_.TurnOrder[18];
  if (world.KingdomTable[next].status != kStatusDestroyed) {
    EXPECT_EQ(map().HintText.text(), TurnAnnouncement(world, next));
  }
}

TEST_F(RestoreTest, TheAdvisorIsTheStrategistOrElseTheLord) {
  Kingdom& k = world.KingdomTable[world.PlayerKingdom];
  for (int strategist : {3, static_cast<int>(kNoSlot)}) {
    SCOPED_TRACE(strategist);
    k.strategistSlot = static_cast<int16_t>(strategist);
    if (k.members[3] == kNoGeneral) k.members[3] = 150;
    const readers::SaveImage image = SavedInMonth2();
    const int expected = strategist == kNoSlot ? k.members[k.lordSlot] : k.members[3];
    auto scene = std::make_unique<MapScene>(world);
    scene->Enter(engine::kModeCampaign, const_cast<readers::SaveImage*>(&image));
    EXPECT_EQ(scene->AdvisorGeneral, expected);
    EXPECT_EQ(scene->FaceGeneral, expected);
    scene->Leave(0);
  }
}

TEST_F(RestoreTest, AnImageThatFailsItsChecksLeavesTheGameAndStartsAMonth) {
  readers::SaveImage image = SavedInMonth2();
  image.a[readers::save_format::kMonthOffset] = 12;
  RunAnotherGame();
  // The same game entered without an image, from the same draws.
  World plain = world;
  engine::SetRandomStateForTests(77);
  auto reference = std::make_unique<MapScene>(plain);
  reference->Enter(engine::kModeCampaign, nullptr);
  engine::SetRandomStateForTests(77);
  scene_ = std::make_unique<MapScene>(world);
  scene_->Enter(engine::kModeCampaign, &image);
  EXPECT_TRUE(SameWorld(world, plain));
  EXPECT_EQ(map().MapMode, reference->MapMode);
  EXPECT_NE(world.CurrentMonth, 12);
  reference->Leave(0);
}

}  // namespace
