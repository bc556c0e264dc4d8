// The wave families: which lines start when and from where, the flame's
// tinted sheets, the dragon's descent, red flash and flight, and every wave
// move run to its end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effect_fixture.h"
#include "effects/pieces/projection.h"
#include "effects/wave/dragon_figure.h"
#include "effects/wave/dragon_wave_effect.h"
#include "effects/wave/flame_wave_effect.h"
#include "effects/wave/water_wave_effect.h"
#include "engine/sound/sound_slots.h"
#include "engine/sound/sound_stream.h"
#include "art_folder.h"

namespace {

using effects::DragonFigure;
using effects::DragonWaveEffect;
using effects::WaveEffect;

// Gives every wave move what it needs to start: its pictures and sounds on disk, the army sheets
// and a battlefield. Tests take away one of these to see a move refuse to start, or play the move
// frame by frame and compare the scene with what it was before.
class WaveTest : public effects_test::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    art = std::make_unique<effects_test::ArtFolder>("wave-art");
    art->Picture("01", 8, 1, 64, 64);
    art->Picture("01b", 8, 1, 64, 64);
    art->Picture("10", 4, 1, 128, 128);
    art->Sounds({"05", "02", "08", "04"});
    for (int i = 0; i < 5; ++i) {
      scene->sheetsA[i] = platform::Surface::Create(32, 32);
      scene->sheetsB[i] = platform::Surface::Create(32, 32);
    }
    // The field is one flat colour, so any pixel serves as a sample. Its red of 96 is the level
    // the dragon's flash has to exceed.
    scene->battlefield = platform::Surface::Create(1024, 480);
    platform::Fill(*scene->battlefield, scene->battlefield->Bounds(),
                   platform::PixelFromColor(scene->battlefield->Format(), platform::Rgb(96, 128, 64)));
    scene->battlefieldWidth = 1024;
    scene->battlefieldHeight = 480;
    scene->viewScale = (1024 - 607 - 3) / 1400.0;
    scene->view.offsetY = 54;
  }
  void TearDown() override {
    // Torn down in the reverse order of SetUp: the art folder goes before the base fixture.
    art.reset();
    EffectTest::TearDown();
  }
  // Clears both grids before filling them, since flung and tinted soldiers of an earlier case
  // would otherwise be counted in the next. A full army is 66 soldiers in each of 30 rows, 1980 in
  // all.
  void Armies() {
    for (auto* grid : {&scene->soldiersA, &scene->soldiersB})
      for (auto& row : *grid)
        for (auto& s : row) s = {};
    for (int r = 0; r < battle::kDepthRows; ++r) scene->rowCountA[r] = scene->rowCountB[r] = 0;
    FillRows(0);
    FillRows(1);
  }
  // One frame as the stage drives it, then 25 ms; Tick's result.
  int Frame(battle::SpecialMoveEffect* e) {
    // Time moves on after the frame, so the first frame of an effect runs at the moment it was
    // created. A result of 0 means the effect has ended.
    const int running = effects_test::StageFrame(*e, *scene, engine::BackBuffer());
    Wait(25);
    return running;
  }
  // Adds up the flag over the whole grid, whatever the row counts say, so a tint left outside the
  // filled part shows as well.
  int Tinted(int side) const {
    int n = 0;
    for (auto& row : side == 0 ? scene->soldiersA : scene->soldiersB)
      for (const battle::Soldier& s : row) n += s.tinted;
    return n;
  }

  std::unique_ptr<effects_test::ArtFolder> art;
};

// --- Init ---

TEST_F(WaveTest, AMissingPictureOrBattlefieldFailsInitAndChangesNothing) {
  struct Case {
    int move;
    const char* missing;  // null: no battlefield to copy
    int columns, width, height;
  };
  // Move 118 appears three times because it needs the wave picture, the dragon's picture and a
  // battlefield to copy, and lacking one of them is enough to fail.
  const Case cases[] = {{85, "01", 8, 64, 64}, {124, "01", 8, 64, 64}, {52, "01b", 8, 64, 64},
                        {118, "01", 8, 64, 64}, {118, "10", 4, 128, 128}, {118, nullptr, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    SCOPED_TRACE(c.missing ? c.missing : "battlefield");
    Armies();
    Affect(false);
    engine::SurfacePtr field;
    if (c.missing)
      art->Remove(c.missing);
    else
      field = std::move(scene->battlefield);
    // Taken after the field was moved out, so in that case it is null, and the check below makes
    // sure that the failed start put nothing in its place.
    platform::Surface* before = scene->battlefield.get();
    EXPECT_EQ(effects::CreateSpecialMoveEffect(c.move, scene.get()), nullptr);
    EXPECT_EQ(CountState(1, battle::kSoldierStanding), 66 * 30);
    EXPECT_EQ(effects_test::EffectTest::OpenSlots(), 0);
    EXPECT_EQ(scene->tintedInUse, 0);
    EXPECT_EQ(scene->battlefield.get(), before);
    // The picture is written back in its own layout, so the next case lacks only what it names.
    if (c.missing)
      art->Picture(c.missing, c.columns, 1, c.width, c.height);
    else
      scene->battlefield = std::move(field);
  }
}

TEST_F(WaveTest, EachFamilyLoopsItsSoundsFromInitAndTheDragonItsOwnOnceItFlies) {
  struct Case {
    int move, atInit, flying;
  };
  // Move 118 opens one sound at the start and its second in the first Tick, when the dragon
  // appears. The other moves keep the number they started with.
  for (const Case c : {Case{85, 2, 2}, Case{124, 2, 2}, Case{52, 1, 1}, Case{54, 1, 1}, Case{118, 1, 2}}) {
    SCOPED_TRACE(c.move);
    Armies();
    Affect(false);
    battle::SpecialMoveEffect* e = effects::CreateSpecialMoveEffect(c.move, scene.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(effects_test::EffectTest::OpenSlots(), c.atInit);
    e->Tick();
    EXPECT_EQ(effects_test::EffectTest::OpenSlots(), c.flying);
    // Closed slots report kind -1. Every open one must be both playing and set to loop, or the
    // sound would end before the wave does.
    for (int h = 0; h < engine::kSoundSlotCount; ++h)
      if (engine::SoundSlotKind(h) != -1) {
        EXPECT_EQ(engine::SoundIsPlaying(h), 1) << h;
        EXPECT_EQ(engine::SoundSlotStream(h)->Loop(), 1) << h;
      }
    e->Release();
    EXPECT_EQ(effects_test::EffectTest::OpenSlots(), 0);
    // A second Release must find nothing left to close, because an effect may be released before
    // it is deleted.
    e->Release();
    delete e;
  }
}

// --- the lines ---

TEST_F(WaveTest, EachClassStartsItsLinesOnItsRowsAtItsLeadersStepsFromItsStart) {
  // after is the step the leader, place 0, has reached when this line starts; firstStep is the
  // step at which the line itself begins.
  struct Line {
    int row, after, firstStep;
  };
  struct Case {
    int move;
    std::vector<Line> lines;
    int startXMirrored, startX;
  };
  // Here a line joins at the leader's own step, so all fronts stay level, and a late line lays
  // fewer pieces: 33 - 9 = 24 on row 29.
  const std::vector<Line> arrow = {{14, 0, 0}, {9, 3, 3}, {19, 3, 3}, {4, 6, 6}, {24, 6, 6}, {29, 9, 9}};
  // Here each line begins at step 0, so rows 9 and 19 trail the leader by three steps, 3 * 48 =
  // 144 pixels, and each line lays all 33 pieces.
  const std::vector<Line> long_arrow = {{14, 0, 0}, {9, 3, 0}, {19, 3, 0}, {4, 6, 0}, {24, 6, 0}, {29, 9, 0}};
  const Case cases[] = {
      {85, {{16, 0, 0}}, -140, 50},
      {13, {{9, 0, 0}, {18, 3, 3}, {26, 6, 6}}, -140, 50},
      {27, {{9, 0, 0}, {18, 3, 3}, {26, 6, 6}}, -140, 50},
      {86, {{9, 0, 0}, {18, 3, 3}, {26, 6, 6}}, -140, 50},
      {1, arrow, 0, 0},
      {87, arrow, 0, 0},
      {124, long_arrow, -140, 50},
      {52, {{16, 0, 0}}, -140, 50},
      {53, {{8, 0, 0}, {18, 3, 3}, {26, 6, 6}}, -140, 50},
      {54, arrow, 0, 0},
      {118, arrow, 110, -180},
  };
  for (const Case& c : cases)
    for (bool onPlayer : {false, true}) {
      // The trace number joins move and army: 851 is move 85 on the player's army.
      SCOPED_TRACE(c.move * 10 + onPlayer);
      Armies();
      Affect(onPlayer);
      battle::SpecialMoveEffect* e = effects::CreateSpecialMoveEffect(c.move, scene.get());
      ASSERT_NE(e, nullptr);
      auto* wave = dynamic_cast<WaveEffect*>(e);
      ASSERT_NE(wave, nullptr);
      // -1 marks a line not seen yet, so the leader's step is noted only in the first frame the
      // line exists. A step needs more than 30 ms, so with 25 ms frames the leader cannot take two
      // steps between looks.
      std::vector<int> leaderStepAtStart(6, -1);
      int frames = 0;
      for (; frames < 3000 && Frame(e); ++frames)
        for (int k = 0; k < 6; ++k)
          if (wave->waves[k] && leaderStepAtStart[k] < 0)
            leaderStepAtStart[k] = wave->waves[0] ? wave->waves[0]->step : -1;
      EXPECT_LT(frames, 3000);
      for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // Places beyond the table must have stayed empty to the end.
        if (k >= c.lines.size()) {
          EXPECT_EQ(wave->waves[k], nullptr);
          continue;
        }
        ASSERT_NE(wave->waves[k], nullptr);
        // Finished lines are kept until Release, which is why their fields can still be read after
        // the last frame.
        const effects::EffectWave& w = *wave->waves[k];
        EXPECT_EQ(w.row, c.lines[k].row);
        EXPECT_EQ(w.mirror, onPlayer ? 1 : 0);
        EXPECT_EQ(w.startX, onPlayer ? c.startXMirrored : c.startX);
        EXPECT_EQ(leaderStepAtStart[k], c.lines[k].after);
        EXPECT_EQ(w.firstStep, c.lines[k].firstStep);
        EXPECT_EQ(w.state, 3);
      }
      e->Release();
      delete e;
    }
}

// --- drawing and sounds ---

TEST_F(WaveTest, EveryWaveMoveRunsToItsEndOnTheAffectedArmyAndPutsTheBattleBack) {
  struct Case {
    int move;
    bool tintedSheets;
  };
  const Case cases[] = {{85, true},  {13, true},  {27, true},  {86, true},  {1, true},   {87, true},
                        {124, true}, {52, false}, {53, false}, {54, false}, {118, false}};
  for (const Case& c : cases)
    for (bool onPlayer : {false, true}) {
      SCOPED_TRACE(c.move * 10 + onPlayer);
      Armies();
      Affect(onPlayer);
      platform::Surface* field = scene->battlefield.get();
      platform::Surface* back = engine::BackBuffer();
      const uint32_t fill = 0x0801;
      // The back buffer gets one known value, so each pixel the effect draws can be told from the
      // rest.
      platform::Fill(*back, back->Bounds(), fill);
      battle::SpecialMoveEffect* e = effects::CreateSpecialMoveEffect(c.move, scene.get());
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(scene->tintedInUse, c.tintedSheets ? 1 : 0);
      if (c.tintedSheets) {
        // Only the struck army gets tinted sheets; the other army's places stay empty.
        EXPECT_NE((onPlayer ? scene->tintedA : scene->tintedB)[0], nullptr);
        EXPECT_EQ((onPlayer ? scene->tintedB : scene->tintedA)[0], nullptr);
      }
      EXPECT_GT(effects_test::EffectTest::OpenSlots(), 0);
      EXPECT_GT(RunToEnd(e, 3000), 0);
      delete e;
      EXPECT_FALSE(effects_test::ChangedOutside(*back, fill, effects::ViewRect(*scene)));
      // Nothing lies inside an empty rectangle, so this asks whether any pixel changed at all.
      // Without it the check above would also pass for an effect that drew nothing.
      EXPECT_TRUE(effects_test::ChangedOutside(*back, fill, platform::Rect{}));
      EXPECT_EQ(effects_test::EffectTest::OpenSlots(), 0);
      EXPECT_EQ(scene->tintedInUse, 0);
      for (int i = 0; i < 5; ++i) EXPECT_EQ(scene->tintedA[i] || scene->tintedB[i], false);
      // The scene must hold the very same surface again, not a copy that looks like it.
      EXPECT_EQ(scene->battlefield.get(), field);
      const int hit = onPlayer ? 0 : 1;
      EXPECT_GT(CountState(hit, battle::kSoldierFlung), 0);
      // Flinging and tinting go together, so the two counts agree, with or without tinted sheets.
      EXPECT_EQ(Tinted(hit), CountState(hit, battle::kSoldierFlung));
      EXPECT_EQ(CountState(1 - hit, battle::kSoldierFlung), 0);
      EXPECT_EQ(Tinted(1 - hit), 0);
    }
}

// The field battle skips rows without soldiers: the line on row 29 still
// strikes the five rows behind it, which only it reaches.
TEST_F(WaveTest, ALineOnARowWithoutSoldiersStillDrawsAndStrikes) {
  // Rows 27 to 29 hold nobody, so the battle never walks row 29, where the last line of move 1
  // runs.
  FillRows(1, 10, 26);
  Affect(false);
  platform::Surface* back = engine::BackBuffer();
  battle::SpecialMoveEffect* e = effects::CreateSpecialMoveEffect(1, scene.get());
  ASSERT_NE(e, nullptr);
  int frames = 0;
  for (; frames < 3000 && effects_test::StageFrame(*e, *scene, back); ++frames) Wait(25);
  EXPECT_LT(frames, 3000);
  e->Release();
  delete e;
  int behindTheFrontLine = 0;
  // A line strikes its own row and the five before it: row 24 reaches 19 to 24, and row 29 reaches
  // 24 to 29. A soldier flung in row 25 or 26 can only be the work of the line on row 29.
  for (int r = 25; r <= 26; ++r)
    for (const battle::Soldier& s : scene->soldiersB[r]) behindTheFrontLine += s.state == battle::kSoldierFlung;
  EXPECT_GT(behindTheFrontLine, 0);
}

// --- the dragon ---

TEST_F(WaveTest, TheDragonDescendsPosesThenTheFieldFlashesRedAndTheLinesRun) {
  Armies();
  Affect(false);
  auto* e = dynamic_cast<DragonWaveEffect*>(effects::CreateSpecialMoveEffect(118, scene.get()));
  ASSERT_NE(e, nullptr);
  platform::Surface* field = scene->battlefield.get();
  EXPECT_EQ(e->phase, 1);
  Frame(e);
  EXPECT_EQ(e->phase, 2);
  // Refers to the figure the effect owns, so it is read only up to the Release below.
  const DragonFigure& f = *e->figure;
  EXPECT_EQ(f.state, DragonFigure::kDescending);
  EXPECT_EQ(f.x, -130);
  EXPECT_EQ(f.y, 80);
  EXPECT_EQ(f.landY, scene->rowY[14] + 196);
  // The fall is split into twentieths by whole division, so a remainder costs more steps: 209
  // pixels give 10 a step and need 21 steps.
  EXPECT_EQ(f.speedY, (scene->rowY[14] + 196 - 80) / 20);
  int frames = 0;
  while (e->phase == 2 && frames < 400) {
    EXPECT_EQ(e->waves[0], nullptr);  // no line before the dragon has landed
    Frame(e);
    ++frames;
  }
  // The flash begins with the second landing pose.
  ASSERT_EQ(e->phase, 3);
  EXPECT_EQ(f.state, DragonFigure::kLandedTurned);
  EXPECT_EQ(f.y, f.landY);
  // Sixteen flash steps, one a frame, red raised from full down; then the
  // battle's own picture again.
  const platform::Rect r = scene->GetViewRect();
  const int x = r.left + 10, y = r.top + 10;
  const uint32_t plain = field->GetPixel(x, y);
  std::vector<int> reds;
  for (int k = 0; k < 16; ++k) {
    Frame(e);
    // During the flash the scene shows a reddened copy in place of the field. The field itself is
    // never painted on, so ending the flash only means putting the pointer back.
    ASSERT_NE(scene->battlefield.get(), field) << k;
    reds.push_back(platform::RedOf(platform::ColorFromPixel(field->Format(), scene->battlefield->GetPixel(x, y))));
    EXPECT_EQ(field->GetPixel(x, y), plain);
    // Outside the view the copy is the field as it was.
    EXPECT_EQ(scene->battlefield->GetPixel(r.left - 5, 5), field->GetPixel(r.left - 5, 5));
  }
  // Neighbouring steps may be equal, since rounding to the pixel format can merge two close shades
  // of red.
  for (size_t k = 1; k < reds.size(); ++k) EXPECT_LE(reds[k], reds[k - 1]) << k;
  EXPECT_GT(reds.front(), 96);
  // The frame after the sixteenth step puts the field back and starts the middle line at once.
  Frame(e);
  EXPECT_EQ(scene->battlefield.get(), field);
  ASSERT_NE(e->waves[0], nullptr);
  // The dragon waits until the middle line stops advancing, then leaves.
  while (e->waves[0]->state == 1 && frames < 2000) {
    EXPECT_EQ(f.state, DragonFigure::kWaiting);
    Frame(e);
    ++frames;
  }
  // The dragon sets off in the same frame in which the middle line leaves state 1, with no frame
  // of waiting between.
  EXPECT_EQ(f.state, DragonFigure::kLeaving);
  int left = 0;
  while (Frame(e) && left < 2000) ++left;
  EXPECT_LT(left, 2000);
  EXPECT_EQ(f.state, DragonFigure::kGone);
  e->Release();
  EXPECT_EQ(scene->battlefield.get(), field);
  EXPECT_EQ(effects_test::EffectTest::OpenSlots(), 0);
  delete e;
}

TEST_F(WaveTest, ReleaseDuringTheFlashPutsTheBattlefieldBack) {
  Armies();
  Affect(true);
  auto* e = dynamic_cast<DragonWaveEffect*>(effects::CreateSpecialMoveEffect(118, scene.get()));
  ASSERT_NE(e, nullptr);
  platform::Surface* field = scene->battlefield.get();
  // A changed battlefield pointer is the sign that the flash has begun, so the loop stops at its
  // first step.
  for (int k = 0; k < 400 && scene->battlefield.get() == field; ++k) Frame(e);
  ASSERT_NE(scene->battlefield.get(), field);
  e->Release();
  EXPECT_EQ(scene->battlefield.get(), field);
  EXPECT_EQ(effects_test::EffectTest::OpenSlots(), 0);
  // The second Release must leave the pointer alone, as the field is already back in its place.
  e->Release();
  EXPECT_EQ(scene->battlefield.get(), field);
  delete e;
}

TEST_F(WaveTest, TheDragonLandsEvenWhenItStartsBelowItsLandingLine) {
  for (int top : {80, 300, 400}) {
    SCOPED_TRACE(top);
    auto strip = platform::Surface::Create(4 * 128, 128);
    DragonFigure f;
    f.Start(0, strip.get(), scene.get(), -130, top, scene->rowY[14] + 196);
    // A start on or below the landing line gives a distance of zero or less. Without a least speed
    // of 1 the dragon would hang still or rise and never land.
    EXPECT_GE(f.speedY, 1);
    // The distance divided by the speed, rounded up: 209 pixels at 10 a step make (209 + 9) / 10 =
    // 21 steps. A start that is not above the line lands in its first step.
    const int bound = top < f.landY ? (f.landY - top + f.speedY - 1) / f.speedY : 1;
    int steps = 0;
    for (; f.state == DragonFigure::kDescending && steps < 200; ++steps) {
      Wait(41);
      f.Step();
    }
    EXPECT_EQ(f.state, DragonFigure::kLanded);
    // The last step is cut short at the line, so the dragon stands exactly on it even when the
    // speed does not divide the distance.
    EXPECT_EQ(f.y, f.landY);
    EXPECT_EQ(steps, bound);
  }
}

TEST_F(WaveTest, TheDragonsPosesLastAtLeastThreeHundredMillisecondsItsDescentStepsMoreThanForty) {
  auto strip = platform::Surface::Create(4 * 128, 128);
  DragonFigure f;
  f.Start(1, strip.get(), scene.get(), 60, 80, 100);  // 20 pixels, one a step
  // Exactly 40 ms is not enough for a descent step; the extra millisecond brings it.
  Wait(40);
  f.Step();
  EXPECT_EQ(f.y, 80);
  Wait(1);
  f.Step();
  EXPECT_EQ(f.y, 81);
  // One step is done and 19 remain, from 81 down to 100.
  for (int k = 0; k < 19; ++k) {
    Wait(41);
    f.Step();
  }
  ASSERT_EQ(f.state, DragonFigure::kLanded);
  // Unlike the descent, a pose ends at exactly 300 ms: 299 keeps it, and one more turns the
  // dragon.
  Wait(299);
  f.Step();
  EXPECT_EQ(f.state, DragonFigure::kLanded);
  Wait(1);
  f.Step();
  EXPECT_EQ(f.state, DragonFigure::kLandedTurned);
  Wait(300);
  f.Step();
  EXPECT_EQ(f.state, DragonFigure::kWaiting);
  // The flight speeds are already set while it waits, so sending it off takes only a change of
  // state.
  EXPECT_EQ(f.speedX, 50);
  EXPECT_EQ(f.speedY, -10);
  Wait(1000);
  f.Step();
  EXPECT_EQ(f.state, DragonFigure::kWaiting);  // only the effect sends it off
}

TEST_F(WaveTest, AGoneDragonClosesItsSoundOnceAndNeverAnotherEffectsSound) {
  auto strip = platform::Surface::Create(4 * 128, 128);
  auto f = std::make_unique<DragonFigure>();
  f->Start(0, strip.get(), scene.get(), -130, 80, 100);
  const int slot = f->sound04.slot();
  ASSERT_GE(slot, 0);
  f->state = DragonFigure::kLeaving;
  f->speedY = -10;
  // y begins at 21, and one step of -10 takes it to 11, past the limit of 80 - 64 = 16, so this
  // single step ends the flight.
  f->y = 80 - 64 + 5;  // one flight step from above the clip top
  Wait(31);
  EXPECT_EQ(f->Step(), 0);
  EXPECT_EQ(f->state, DragonFigure::kGone);
  // The figure forgets the slot number as it closes the sound. If it kept the number, its
  // destructor would close that slot a second time.
  EXPECT_EQ(f->sound04.slot(), -1);
  EXPECT_EQ(engine::SoundSlotKind(slot), -1);
  // The freed slot goes to someone else; later steps and the figure's end
  // leave it open.
  const int other = engine::SoundOpen(effects::EffectSoundPath("05"));
  // The new sound must land in the same slot, or the checks below could not catch a second close.
  ASSERT_EQ(other, slot);
  Wait(31);
  EXPECT_EQ(f->Step(), 0);
  f.reset();
  EXPECT_NE(engine::SoundSlotKind(other), -1);
  engine::SoundClose(other);
}

}  // namespace
