// Streams: an emitter lays 29 pieces 64 px apart, one when at least 40 ms
// have passed, keeps the newest 20, and its newest running piece flings back
// soldiers of the five rows in front of it; the tiers start their rows as
// their table says.
#include <gtest/gtest.h>

#include <vector>

#include "effects/stream/stream_effect.h"
#include "effects/stream/stream_emitter.h"
#include "stream/family_fixture.h"

namespace effects_test {
namespace {

using effects::StreamEffect;
using effects::StreamEmitter;

class StreamTest : public StreamFamilyTest {
 protected:
  void SetUp() override {
    // The base set-up runs first because the scene and the media files the art is loaded from
    // belong to it.
    StreamFamilyTest::SetUp();
    // A fatal failure here makes gtest skip the test body, so no test starts an emitter on a
    // picture that did not load.
    ASSERT_TRUE(art.Load("03"));
  }
  // Ticks one 25 ms frame at a time until the emitter is done or the cap.
  int RunEmitter(StreamEmitter& e, int cap = 400) {
    // Frames count from 1, so a positive result means the emitter reached state 3 and tells in
    // which frame. Laying 29 pieces takes about 58 frames and the last one lives about 50 more, so
    // the cap of 400 leaves ample room.
    for (int f = 1; f <= cap; ++f) {
      Wait(25);
      e.Tick();
      if (e.state == 3) return f;
    }
    return -1;
  }
  // Emitters get a raw pointer to this picture. The fixture owns it, so it outlives the emitters,
  // which are locals of the test bodies.
  effects::EffectArt art;
};

TEST_F(StreamTest, AnEmitterLaysTwentyNinePiecesSixtyFourApartTowardsTheArmy) {
  struct Case {
    int side, startX, step;
  };
  // Side 0 runs left from 150: its pieces stand at 86, 22 and so on to 150 - 29 * 64 = -1706. Side
  // 1 runs right from -170 and ends at 1686.
  for (const Case c : {Case{0, 150, -64}, Case{1, -170, 64}}) {
    Affect(c.side == 1);
    StreamEmitter e;
    ASSERT_EQ(e.Start(c.side, 0, c.startX, 16, art.get(), scene.get()), 1);
    EXPECT_EQ(e.state, 1);
    EXPECT_EQ(e.drawRow, 15);
    std::vector<int> xs;
    int frames = 0;
    // The frame cap keeps the loop finite if the emitter never leaves state 1.
    while (e.state == 1 && frames++ < 400) {
      Wait(25);
      const int before = e.count;
      e.Tick();
      // The position is read in the very Tick that raised the count, before a later piece becomes
      // the newest.
      if (e.count != before) xs.push_back(e.pieces.Newest()->GetX());
    }
    ASSERT_EQ(xs.size(), 29u) << c.side;
    for (int k = 0; k < 29; ++k) EXPECT_EQ(xs[k], c.startX + (k + 1) * c.step) << c.side << " piece " << k;
    EXPECT_EQ(e.state, 2);
    // State 2 lays nothing more. The pieces already laid play out, and only then does the emitter
    // reach state 3, where Tick returns 0.
    EXPECT_GT(RunEmitter(e), 0);
    EXPECT_EQ(e.pieces.AnyRunning(), false);
    EXPECT_EQ(e.Tick(), 0);
  }
}

TEST_F(StreamTest, APieceIsLaidOnceFortyMillisecondsHavePassed) {
  StreamEmitter e;
  e.Start(0, 0, 150, 16, art.get(), scene.get());
  // 39 ms is one short of the interval, and the next millisecond completes it, so the bound is
  // inclusive. The second piece needs a full 40 ms of its own after the first.
  Wait(39);
  e.Tick();
  EXPECT_EQ(e.count, 0);
  Wait(1);
  e.Tick();
  EXPECT_EQ(e.count, 1);
  Wait(40);
  e.Tick();
  EXPECT_EQ(e.count, 2);
}

// Pieces live about 1.25 s and come every 50 ms at 25 ms frames, so the
// places fill up in every stream: the dropped oldest must be deleted.
struct CountedPiece : effects::EffectPiece {
  // The count rises here and falls in the virtual destructor, so it stays right when the emitter
  // deletes the piece through its EffectPiece pointer.
  explicit CountedPiece(int blend) : EffectPiece(blend) { ++live; }
  ~CountedPiece() override { --live; }
  static int live;
};
int CountedPiece::live = 0;

TEST_F(StreamTest, APieceDroppedFromFullPlacesIsDeleted) {
  CountedPiece::live = 0;
  {
    // The inner scope ends the emitter's life before the last check, so pieces it still holds at
    // that point must be deleted too.
    StreamEmitter e;
    // The hook hands out a bare new object, and from then on the emitter owns it.
    e.makePiece = [](int blend) -> effects::EffectPiece* { return new CountedPiece(blend); };
    e.Start(0, 0, 150, 16, art.get(), scene.get());
    int most = 0;
    // 40 frames are 1000 ms, which at 50 ms a piece gives exactly 20 pieces. The first is then 950
    // ms old and still running, so every place is taken.
    for (int f = 0; f < 40; ++f) {
      Wait(25);
      e.Tick();
      EXPECT_EQ(CountedPiece::live, e.pieces.Count()) << "frame " << f;
      most = std::max(most, e.pieces.Count());
    }
    EXPECT_EQ(most, effects::PieceList::kPlaces);
    EXPECT_EQ(e.pieces.Newest()->GetX(), 150 - 20 * 64);
    // The twenty-first piece comes during this run and pushes out the first while it is still
    // running. If a dropped piece were not deleted, live would stay above zero after the scope.
    EXPECT_GT(RunEmitter(e), 0);
  }
  EXPECT_EQ(CountedPiece::live, 0);
}

TEST_F(StreamTest, APieceThatCannotBeHadIsSkipped) {
  StreamEmitter e;
  e.makePiece = [](int) -> effects::EffectPiece* { return nullptr; };
  e.Start(0, 0, 150, 16, art.get(), scene.get());
  // Row 12 lies among rows 11 to 15, which an emitter on row 16 strikes, so the row is not what
  // spares this soldier.
  Sure(1, 12, 0, 100);
  EXPECT_GT(RunEmitter(e), 0);
  // A piece that cannot be made still uses up its turn. Otherwise the count would never reach 29
  // and the emitter would never finish.
  EXPECT_EQ(e.count, 29);
  // The piece list is empty here, so Strike has to cope without a newest piece.
  e.Strike();
  EXPECT_EQ(CountState(1, battle::kSoldierFlung), 0);
}

// The newest piece at x: who of the row in front falls.
TEST_F(StreamTest, TheNewestPieceStrikesItsSpanInclusive) {
  struct Case {
    int side, offset;
    bool struck;
  };
  // Both spans are 240 wide, measured from the newest piece. On side 0 that piece is at 86 and the
  // span is 86 to 326; on side 1 it is at -106 and the span is -286 to -46.
  const Case cases[] = {
      {0, -1, false}, {0, 0, true},  {0, 240, true}, {0, 241, false},
      {1, -181, false}, {1, -180, true}, {1, 60, true}, {1, 61, false},
  };
  for (const Case& c : cases) {
    // All cases share one scene, so the soldier of the case before has to go first.
    scene->soldiersA[15][0] = scene->soldiersB[15][0] = {};
    scene->rowCountA[15] = scene->rowCountB[15] = 0;
    Affect(c.side == 1);
    StreamEmitter e;
    e.Start(c.side, 0, c.side ? -170 : 150, 16, art.get(), scene.get());
    Wait(40);
    e.Tick();
    const int head = e.pieces.Newest()->GetX();
    // The soldier goes into the army the emitter strikes: side 0 hits army 1, and side 1 hits army
    // 0.
    battle::Soldier& s = Sure(c.side == 1 ? 0 : 1, 15, 0, head + c.offset);
    e.Strike();
    EXPECT_EQ(s.state, c.struck ? battle::kSoldierFlung : battle::kSoldierStanding)
        << "side " << c.side << " offset " << c.offset;
  }
}

TEST_F(StreamTest, AnEmitterStrikesTheFiveRowsInFrontOfItsOwn) {
  struct Case {
    int row, first, last;
  };
  // The struck rows run from row - 5 to row - 1 and stop at row 0: row 2 would reach from -3 to 1,
  // which leaves 0 and 1.
  for (const Case c : {Case{16, 11, 15}, Case{9, 4, 8}, Case{2, 0, 1}}) {
    for (int r = 0; r < battle::kDepthRows; ++r) {
      scene->rowCountB[r] = 0;
      for (auto& s : scene->soldiersB[r]) s = {};
    }
    // 86 is where the first piece will stand, 150 - 64, so each soldier is inside the span and
    // only the row decides.
    for (int r = 0; r < battle::kDepthRows; ++r) Sure(1, r, 0, 86);
    Affect(false);
    StreamEmitter e;
    e.Start(0, 0, 150, c.row, art.get(), scene.get());
    Wait(40);
    e.Tick();
    e.Strike();
    for (int r = 0; r < battle::kDepthRows; ++r)
      EXPECT_EQ(scene->soldiersB[r][0].state == battle::kSoldierFlung, r >= c.first && r <= c.last)
          << "emitter row " << c.row << " soldier row " << r;
  }
}

TEST_F(StreamTest, NothingIsStruckOnceTheNewestPieceHasFinished) {
  Affect(false);
  StreamEmitter e;
  e.Start(0, 0, 150, 16, art.get(), scene.get());
  Wait(40);
  e.Tick();
  // Row and position are both within reach, so the state of the piece alone decides. Setting it
  // back to 1 below proves that, as the same Strike then hits.
  battle::Soldier& s = Sure(1, 15, 0, 86 + 10);
  e.pieces.Newest()->state = 2;
  e.Strike();
  EXPECT_EQ(s.state, battle::kSoldierStanding);
  e.pieces.Newest()->state = 1;
  e.Strike();
  EXPECT_EQ(s.state, battle::kSoldierFlung);
  // The last piece is the newest: the emitter is done in the frame it
  // finishes, and a done emitter is neither drawn nor strikes.
  s.state = battle::kSoldierStanding;
  auto effect = std::unique_ptr<StreamEffect>(static_cast<StreamEffect*>(
      effects::MakeStreamEffect(*effects::FindMoveBinding(31))));
  ASSERT_EQ(effect->Init(scene.get()), 1);
  while (effect->Tick()) Wait(25);
  ASSERT_EQ(effect->emitters[0]->state, 3);
  // The last piece of the stream stood at 150 - 29 * 64 = -1706, so ten to the right of it would
  // be struck if the emitter were still running.
  s.x = -1706 + 10;
  effect->ApplyRow(15, scene.get());
  EXPECT_EQ(s.state, battle::kSoldierStanding);
  effect->Release();
}

TEST_F(StreamTest, AnEmitterHoldsOneSoundSlotUntilDeleted) {
  ASSERT_EQ(OpenSlots(), 0);
  {
    StreamEmitter e;
    e.Start(0, 0, 150, 16, art.get(), scene.get());
    EXPECT_EQ(OpenSlots(), 1);
    EXPECT_TRUE(e.sound.Playing());
    // The sound stops when the emitter is done, but its slot stays taken until the emitter is
    // destroyed.
    RunEmitter(e);
    EXPECT_FALSE(e.sound.Playing());
    EXPECT_EQ(OpenSlots(), 1);
  }
  EXPECT_EQ(OpenSlots(), 0);
  // Without its sound file the emitter gets no slot and keeps -1, yet it runs to its end all the
  // same.
  media->RemoveSound("18");
  StreamEmitter silent;
  silent.Start(0, 0, 150, 16, art.get(), scene.get());
  EXPECT_EQ(silent.sound.slot(), -1);
  EXPECT_GT(RunEmitter(silent), 0);
}

// --- the tiers ---

std::unique_ptr<StreamEffect> MakeStream(int move) {
  return std::unique_ptr<StreamEffect>(
      static_cast<StreamEffect*>(effects::MakeStreamEffect(*effects::FindMoveBinding(move))));
}

// Rows come in place order, and places not started yet are left out, so the result grows as the
// tiers start their rows.
std::vector<int> EmitterRows(const StreamEffect& effect) {
  std::vector<int> rows;
  for (const auto& e : effect.emitters)
    if (e) rows.push_back(e->row);
  return rows;
}

TEST_F(StreamTest, EachTierStartsItsRowsAsItsTableSays) {
  struct Case {
    int move;
    std::vector<int> first, all;
  };
  const Case cases[] = {
      {31, {16}, {16}},         {32, {9, 25}, {9, 25}},   {33, {16}, {9, 16, 25}},
      {5, {16}, {9, 16, 25}},   {17, {16}, {9, 16, 25}},  {28, {16}, {9, 16, 25}},
  };
  for (const Case& c : cases) {
    auto effect = MakeStream(c.move);
    ASSERT_TRUE(effect) << c.move;
    ASSERT_EQ(effect->Init(scene.get()), 1) << c.move;
    EXPECT_EQ(effect->Tick(), 1);
    EXPECT_EQ(EmitterRows(*effect), c.first) << c.move;
    // The outer rows wait for the middle row's fourth piece; in place
    // order, row 25 sees it in the same Tick, row 9 in the next.
    std::vector<int> leaderAt(3, -1);
    for (int f = 0; f < 200 && EmitterRows(*effect) != c.all; ++f) {
      Wait(25);
      effect->Tick();
      // Only the three-row tiers have a middle row to wait for, at place 1. Its fourth piece comes
      // at 200 ms and its fifth at 250 ms, so row 9, starting at 225 ms, still reads 4.
      for (int place = 0; place < 3; ++place)
        if (effect->emitters[place] && leaderAt[place] < 0 && c.all.size() == 3)
          leaderAt[place] = effect->emitters[1]->count;
    }
    EXPECT_EQ(EmitterRows(*effect), c.all) << c.move;
    if (c.all.size() == 3) {
      EXPECT_EQ(leaderAt[0], 4) << c.move;
      EXPECT_EQ(leaderAt[2], 4) << c.move;
    }
    effect->Release();
  }
}

TEST_F(StreamTest, OnlyTheLightStreamsMiddleRowIsMixedOn) {
  for (int move : {33, 17}) {
    auto effect = MakeStream(move);
    ASSERT_EQ(effect->Init(scene.get()), 1);
    // 20 frames cover 475 ms up to the last Tick, well past the fourth piece at 200 ms, so all
    // three rows have started.
    for (int f = 0; f < 20; ++f) {
      effect->Tick();
      Wait(25);
    }
    ASSERT_EQ(EmitterRows(*effect).size(), 3u);
    EXPECT_EQ(effect->emitters[0]->blend, 0) << move;
    EXPECT_EQ(effect->emitters[1]->blend, move == 17 ? 1 : 0) << move;
    EXPECT_EQ(effect->emitters[2]->blend, 0) << move;
    EXPECT_EQ(effect->emitters[1]->pieces.Newest()->blend, move == 17 ? 1 : 0) << move;
    effect->Release();
  }
}

TEST_F(StreamTest, EachTierNeedsItsOwnPicture) {
  struct Case {
    int move;
    const char* missing;
    int init;
  };
  // The cases that still start show that a tier does not ask for pictures it has no use for: 33
  // runs without 03b, and 5 does not.
  const Case cases[] = {{31, "03", 0}, {33, "03b", 1}, {5, "03b", 0}, {12, "03", 1},
                        {17, "03c", 0}, {21, "03d", 0}, {18, "03c", 1}};
  for (const Case& c : cases) {
    // The old object is destroyed before the new one is built. Plain assignment would build the
    // new one first, and the old destructor would run after it.
    media.reset();
    media = std::make_unique<EffectMedia>();
    media->RemoveArt(c.missing);
    FillRows(1, 0, battle::kDepthRows - 1, 5);
    battle::SpecialMoveEffect* effect = effects::CreateSpecialMoveEffect(c.move, scene.get());
    EXPECT_EQ(effect != nullptr, c.init == 1) << c.move << " without " << c.missing;
    if (effect) {
      EXPECT_GT(RunToEnd(effect), 0);
      delete effect;
    } else {
      // A move that cannot start leaves the struck army as it was, five standing soldiers in every
      // row.
      EXPECT_EQ(CountState(1, battle::kSoldierStanding), 5 * battle::kDepthRows);
    }
    for (int r = 0; r < battle::kDepthRows; ++r) {
      scene->rowCountB[r] = 0;
      for (auto& s : scene->soldiersB[r]) s = {};
    }
  }
}

TEST_F(StreamTest, OnThePlayersArmyTheStreamIsMirroredAndRunsRight) {
  // Packs the 0xRRGGBB colour into 5-6-5 bits by keeping the top bits of each channel. 0xFF8000
  // gives 31, 32 and 0, which is 0xFC00.
  const uint16_t left = static_cast<uint16_t>(((kLeftColour >> 19) & 0x1F) << 11 | ((kLeftColour >> 10) & 0x3F) << 5 |
                                              ((kLeftColour >> 3) & 0x1F));
  for (bool onPlayer : {false, true}) {
    Affect(onPlayer);
    auto effect = MakeStream(31);
    ASSERT_EQ(effect->Init(scene.get()), 1);
    EXPECT_EQ(effect->mirror, onPlayer ? 1 : 0);
    // Mirroring moves the left edge's colour from column 0 to column 63 of the 64-pixel cell, so
    // just one of the two checks finds it in each case.
    EXPECT_EQ(effect->art.get()->GetPixel(0, 0) == left, !onPlayer) << onPlayer;
    EXPECT_EQ(effect->art.get()->GetPixel(63, 0) == left, onPlayer) << onPlayer;
    effect->Tick();
    ASSERT_TRUE(effect->emitters[0]);
    EXPECT_EQ(effect->emitters[0]->startX, onPlayer ? -170 : 150);
    EXPECT_EQ(effect->emitters[0]->side, onPlayer ? 1 : 0);
    effect->Release();
  }
}

}  // namespace
}  // namespace effects_test
