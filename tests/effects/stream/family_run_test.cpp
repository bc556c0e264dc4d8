// Every move of the stream and blast families, on either army: created for a
// standard battle, run to its end within a frame cap, drawing only inside the
// view, striking only the affected army, leaving no sound slot open and the
// battle's drawing as it was. Then what the burst and rolling tiers add.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "effects/blast_chain/blast_chain.h"
#include "effects/blast_chain/rolling_blast_effect.h"
#include "effects/stream/burst_stream_effect.h"
#include "effects/stream/stream_emitter.h"
#include "scripted_random.h"
#include "stream/family_fixture.h"

namespace effects_test {
namespace {

constexpr int kMoves[] = {5, 12, 17, 18, 21, 28, 31, 32, 33, 91, 92, 93, 30, 79, 80, 81, 94, 95, 96};

TEST_F(StreamFamilyTest, EveryMoveRunsToItsEndInsideTheViewAndLeavesNoSlotOpen) {
  for (int move : kMoves)
    for (bool onPlayer : {false, true}) {
      for (int r = 0; r < battle::kDepthRows; ++r) {
        scene->rowCountA[r] = scene->rowCountB[r] = 0;
        for (auto& s : scene->soldiersA[r]) s = {};
        for (auto& s : scene->soldiersB[r]) s = {};
      }
      // Both armies where the effects pass: B from x 100 leftwards, A from
      // -100 rightwards.
      FillRows(0, 0, battle::kDepthRows - 1, 40, -100);
      FillRows(1, 0, battle::kDepthRows - 1, 40, 100);
      Affect(onPlayer);
      scene->weather = 3;
      const int camera = scene->view.cameraX;
      ClearBack();
      battle::SpecialMoveEffect* effect = effects::CreateSpecialMoveEffect(move, scene.get());
      ASSERT_NE(effect, nullptr) << move;
      const int frames = RunToEnd(effect, 1000);
      EXPECT_GT(frames, 0) << "move " << move << " on player " << onPlayer;
      delete effect;
      EXPECT_EQ(LitOutsideView(), 0) << move;
      EXPECT_GT(LitIn({18, 80, 625, 426}), 0) << move;
      EXPECT_EQ(OpenSlots(), 0) << move;
      EXPECT_EQ(scene->tintedInUse, 0) << move;
      EXPECT_EQ(scene->weather, 3) << move;
      EXPECT_EQ(scene->view.cameraX, camera) << move;
      const int hit = onPlayer ? 0 : 1;
      EXPECT_GT(CountState(hit, battle::kSoldierFlung), 0) << move << " on player " << onPlayer;
      EXPECT_EQ(CountState(1 - hit, battle::kSoldierFlung), 0) << move << " on player " << onPlayer;
    }
}

// One soldier in reach, of strike bound 20: a draw below the family's
// threshold fells him, a draw at it leaves him standing; one draw each.
TEST_F(StreamFamilyTest, EachFamilyStrikesBelowItsThreshold) {
  effects::EffectArt piece, head, column, flash, mirrored;
  ASSERT_TRUE(piece.Load("03") && head.Load("06") && column.Load("12b") && flash.Load("14") &&
              mirrored.Load("03", true, 64));
  Affect(false);
  effects::StreamEmitter stream;
  stream.Start(0, 0, 150, 16, piece.get(), scene.get());
  Wait(40);
  stream.Tick();
  effects::BurstEmitter burst;
  burst.Start(0, 150, 17, head.get(), piece.get(), scene.get());
  for (int f = 0; f < 40 && burst.state < 3; ++f) {
    Wait(36);
    burst.Tick();
  }
  ASSERT_EQ(burst.state, 3);
  effects::BlastChain chain;
  chain.Start(0, 0, 50, 13, column.get(), flash.get(), piece.get(), mirrored.get(), scene.get());
  struct Case {
    const char* family;
    int threshold, row, x;
    std::function<void()> strike;
  };
  const Case cases[] = {
      {"stream", 8, 15, 96, [&] { stream.Strike(); }},
      {"burst stream", 7, 17, 100, [&] { burst.Strike(); }},
      {"blast chain", 16, 13, 50, [&] { chain.Strike(); }},
  };
  for (const Case& c : cases) {
    for (int value : {c.threshold - 1, c.threshold}) {
      for (int r = 0; r < battle::kDepthRows; ++r) {
        scene->rowCountB[r] = 0;
        for (auto& s : scene->soldiersB[r]) s = {};
      }
      battle::Soldier& s = Put(1, c.row, 0, c.x, battle::kSoldierStanding);
      s.morale = 40;  // 40 / 20 + 18 = 20
      s.guard = 18;
      {
        ScriptedRandom draws({{20, value}});
        c.strike();
      }
      EXPECT_EQ(s.state, value < c.threshold ? battle::kSoldierFlung : battle::kSoldierStanding)
          << c.family << " draw " << value;
    }
  }
}

// What an effect draws for a row covers that row's soldiers and lies under
// the nearer rows': streams draw after the row in front of theirs, the
// others after their own; and they strike where they draw.
TEST_F(StreamFamilyTest, EachEffectDrawsAndStrikesAfterItsRows) {
  struct Case {
    int move;
    std::vector<int> rows;
  };
  const Case cases[] = {{31, {15}}, {32, {8, 24}}, {91, {17}}, {95, {6, 17, 27}}, {80, {8, 20}}};
  for (const Case& c : cases) {
    scene->view.cameraX = -200;
    Affect(false);
    battle::SpecialMoveEffect* effect = effects::CreateSpecialMoveEffect(c.move, scene.get());
    ASSERT_NE(effect, nullptr) << c.move;
    for (int f = 0; f < 50; ++f) {  // the bursts' heads jumping, the chains halfway
      effect->Tick();
      Wait(25);
    }
    for (int r = 0; r < battle::kDepthRows; ++r) {
      ClearBack();
      effect->DrawRow(&Back(), r);
      const bool expected = std::find(c.rows.begin(), c.rows.end(), r) != c.rows.end();
      EXPECT_EQ(LitIn(Back().Bounds()) > 0, expected) << "move " << c.move << " row " << r;
    }
    effect->Release();
    delete effect;
  }
}

std::unique_ptr<effects::BurstStreamEffect> MakeBurst(int move) {
  const effects::MoveBinding& b = *effects::FindMoveBinding(move);
  battle::SpecialMoveEffect* e = b.family == effects::Family::kRollingBlast ? effects::MakeRollingBlastEffect(b)
                                                                            : effects::MakeBurstStreamEffect(b);
  return std::unique_ptr<effects::BurstStreamEffect>(static_cast<effects::BurstStreamEffect*>(e));
}

TEST_F(StreamFamilyTest, BurstAndRollingTiersStartEveryRowAtTheFirstTick) {
  struct Case {
    int move;
    std::vector<int> rows;
  };
  const Case cases[] = {{91, {17}}, {92, {7, 17, 27}}, {93, {4, 9, 14, 19, 24, 29}},
                        {94, {17}}, {95, {6, 17, 27}}, {96, {4, 9, 14, 19, 24, 29}}};
  for (const Case& c : cases)
    for (bool onPlayer : {false, true}) {
      Affect(onPlayer);
      auto effect = MakeBurst(c.move);
      ASSERT_EQ(effect->Init(scene.get()), 1) << c.move;
      EXPECT_EQ(effect->Tick(), 1);
      std::vector<int> rows;
      for (const auto& e : effect->emitters)
        if (e) {
          rows.push_back(e->row);
          EXPECT_EQ(e->startX, onPlayer ? -170 : 150) << c.move;
          EXPECT_EQ(e->state, 1);
        }
      EXPECT_EQ(rows, c.rows) << c.move;
      EXPECT_EQ(OpenSlots(), 2 * static_cast<int>(c.rows.size())) << c.move;
      effect->Release();
      EXPECT_EQ(OpenSlots(), 0);
    }
}

TEST_F(StreamFamilyTest, BurstAndRollingTiersNeedBothTheirPictures) {
  struct Case {
    int move;
    const char* missing;
    bool init;
  };
  const Case cases[] = {{91, "06", false}, {91, "03", false}, {91, "07", true},
                        {94, "07", false}, {94, "03", false}, {94, "06", true}};
  for (const Case& c : cases) {
    media.reset();
    media = std::make_unique<EffectMedia>();
    media->RemoveArt(c.missing);
    battle::SpecialMoveEffect* effect = effects::CreateSpecialMoveEffect(c.move, scene.get());
    EXPECT_EQ(effect != nullptr, c.init) << c.move << " without " << c.missing;
    EXPECT_EQ(OpenSlots(), 0);
    EXPECT_EQ(scene->tintedInUse, 0);
    if (effect) {
      effect->Release();
      delete effect;
    }
  }
}

// The rolling blast darkens the affected army's sheets for its victims and
// frees them in Release, once.
TEST_F(StreamFamilyTest, TheRollingBlastTintsTheAffectedSheetsUntilReleased) {
  for (int k = 0; k < 5; ++k) {
    scene->sheetsA[k] = platform::Surface::Create(16, 8);
    scene->sheetsB[k] = platform::Surface::Create(16, 8);
  }
  for (bool onPlayer : {false, true}) {
    Affect(onPlayer);
    auto effect = MakeBurst(95);
    ASSERT_EQ(effect->Init(scene.get()), 1);
    EXPECT_EQ(scene->tintedInUse, 1);
    EXPECT_NE((onPlayer ? scene->tintedA : scene->tintedB)[0], nullptr) << onPlayer;
    EXPECT_EQ((onPlayer ? scene->tintedB : scene->tintedA)[0], nullptr) << onPlayer;
    effect->Release();
    EXPECT_EQ(scene->tintedInUse, 0);
    EXPECT_EQ(scene->tintedA[0], nullptr);
    EXPECT_EQ(scene->tintedB[0], nullptr);
    // A second release leaves a later effect's sheets alone.
    scene->MakeTintedSheets(1);
    effect->Release();
    EXPECT_EQ(scene->tintedInUse, 1);
    scene->FreeTintedSheets();
  }
}

}  // namespace
}  // namespace effects_test

namespace effects_test {
namespace {

// The same families over the pictures and sounds the game ships.
using StreamMediaTest = EffectTest;

// What these families cut the pictures into: cells across and down, and
// the cell width mirroring assumes (0: not mirrored by cells).
TEST_F(StreamMediaTest, ThePicturesHaveTheLayoutsTheFamiliesRead) {
  struct Case {
    const char* name;
    int across, down, mirrorCell;
  };
  const Case cases[] = {{"03", 8, 2, 64}, {"03b", 8, 2, 64}, {"03c", 8, 2, 64}, {"03d", 8, 2, 64},
                        {"06", 8, 1, 64}, {"07", 4, 1, 64},  {"12b", 4, 1, 0},  {"14", 1, 1, 0}};
  for (const Case& c : cases) {
    effects::EffectArt art;
    ASSERT_TRUE(art.Load(c.name)) << c.name;
    EXPECT_EQ(art.Width() % c.across, 0) << c.name;
    EXPECT_EQ(art.Height() % c.down, 0) << c.name;
    EXPECT_GE(art.Height() / c.down, 32) << c.name;
    if (c.mirrorCell) {
      EXPECT_EQ(art.Width() / c.across, c.mirrorCell) << c.name;
    }
  }
  for (const char* sound : {"05", "09", "14", "18"}) {
    effects::EffectSound s;
    EXPECT_TRUE(s.Open(sound)) << sound;
  }
}

TEST_F(StreamMediaTest, EveryMoveRunsOverTheShippedMedia) {
  for (int move : kMoves)
    for (bool onPlayer : {false, true}) {
      for (int r = 0; r < battle::kDepthRows; ++r) {
        scene->rowCountA[r] = scene->rowCountB[r] = 0;
        for (auto& s : scene->soldiersA[r]) s = {};
        for (auto& s : scene->soldiersB[r]) s = {};
      }
      FillRows(0, 0, battle::kDepthRows - 1, 40, -100);
      FillRows(1, 0, battle::kDepthRows - 1, 40, 100);
      Affect(onPlayer);
      battle::SpecialMoveEffect* effect = effects::CreateSpecialMoveEffect(move, scene.get());
      ASSERT_NE(effect, nullptr) << move;
      EXPECT_GT(RunToEnd(effect, 1000), 0) << move;
      delete effect;
      int open = 0;
      for (int h = 0; h < engine::kSoundSlotCount; ++h) open += engine::SoundSlotKind(h) != -1;
      EXPECT_EQ(open, 0) << move;
      EXPECT_GT(CountState(onPlayer ? 0 : 1, battle::kSoldierFlung), 0) << move;
    }
}

}  // namespace
}  // namespace effects_test
