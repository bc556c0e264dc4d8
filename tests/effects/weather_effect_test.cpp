// The weather moves: the battle's picture flashes between the old and the
// new weather and is left with the new weather, its picture and its rain
// or wind; no soldier is touched and the sound is closed once.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/files.h"  // the fixture reads the program folder
#include "effect_fixture.h"
#include "effects/weather/weather_effect.h"
#include "effects/weather/weather_effects.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/picture/pictures.h"
#include "platform/surface.h"

namespace {

using effects::weather::WeatherEffect;

// The pictures this fixture loads all belong to terrain 2, and the scene's battlefieldIndex is set
// to the same value so that an effect looks for the same set.
constexpr int kTerrain = 2;
constexpr int kFirstWeatherMove = 109, kLastWeatherMove = 116;

// Holds the starting state against which an effect's result is judged: the address of the battle's
// picture and a byte copy of both soldier grids. An effect can be made through the public factory,
// as the battle does, or through Make, which leaves Init to the test.
class WeatherEffectTest : public effects_test::EffectTest {
 protected:
  void SetUp() override {
    // The base sets up first, because the lines below already write through scene.
    EffectTest::SetUp();
    scene->view.battlefieldIndex = kTerrain;
    SetBattlefield(0);
    FillRows(0, 0, battle::kDepthRows - 1, 10, 100);
    FillRows(1, 0, battle::kDepthRows - 1, 10, -100);
  }
  // Changes weather, picture, sizes and scale together so that they agree, and takes the new
  // picture as the one to compare with. The ASSERT leaves only this helper when a picture is
  // missing; the calling test would run on.
  void SetBattlefield(int weather) {
    scene->weather = weather;
    scene->battlefield = Picture(weather);
    ASSERT_NE(scene->battlefield, nullptr);
    scene->battlefieldWidth = scene->battlefield->Width();
    scene->battlefieldHeight = scene->battlefield->Height();
    // The subtraction is done in integers and the cast makes the division a floating-point one. A
    // picture 2010 wide gives (2010 - 610) / 1400 = 1.0.
    scene->viewScale = static_cast<double>(scene->battlefieldWidth - 607 - 3) / 1400;
    // The scene owns the surface. old_ is compared by address and never dereferenced, so it may
    // outlive the picture it points to.
    old_ = scene->battlefield.get();
  }
  static engine::SurfacePtr Picture(int weather) {
    return engine::LoadBitmapSurface(engine::MakeBattlefieldPath(kTerrain, weather));
  }
  // The right and bottom edges are excluded, and an empty rectangle counts as the same.
  // Coordinates are not clipped here, so callers pass a rectangle that lies inside both surfaces.
  static bool SamePixels(const platform::Surface& a, const platform::Surface& b, const platform::Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
  }
  // Compares raw bytes, padding included, which is why KeepSoldiers copies with memcpy and not by
  // assignment. The answer means something only after KeepSoldiers has run.
  bool SoldiersAsFilled() const {
    return std::memcmp(&scene->soldiersA, &filledA_, sizeof filledA_) == 0 &&
           std::memcmp(&scene->soldiersB, &filledB_, sizeof filledB_) == 0;
  }
  void KeepSoldiers() {
    std::memcpy(&filledA_, &scene->soldiersA, sizeof filledA_);
    std::memcpy(&filledB_, &scene->soldiersB, sizeof filledB_);
  }
  // One fade step: just past the step period.
  int Step(battle::SpecialMoveEffect* e) {
    // 31 ms is the shortest whole wait that exceeds the 30 ms period, so each call moves the fade
    // by one step.
    Wait(31);
    return e->Tick();
  }
  // Returns the effect before Init, with its real type, so that tests can check Init's result and
  // read step() and stage(). The move must have a binding of the weather family: the pointer is
  // used unchecked and the cast is not verified.
  std::unique_ptr<WeatherEffect> Make(int move) {
    const effects::MoveBinding* b = effects::FindMoveBinding(move);
    return std::unique_ptr<WeatherEffect>(static_cast<WeatherEffect*>(effects::MakerOf(b->family)(*b)));
  }

  platform::Surface* old_ = nullptr;
  battle::SoldierGrid filledA_, filledB_;
};

struct Outcome {
  int move;
  int weather;      // the battle's weather afterwards
  int picture;      // the weather whose picture the battle draws; -1 the one it had
  int heavy_rain, strong_wind;
};
// The picture does not always match the weather: 112 and 113 leave weather 3 and 6 over picture 0,
// while 111 leaves weather 2 over the picture the battle already had.
const Outcome kOutcomes[] = {
    {109, 0, 0, 0, 0}, {110, 1, 1, 1, 0}, {111, 2, -1, 0, 1}, {112, 3, 0, 0, 0},
    {113, 6, 0, 0, 0}, {114, 7, 7, 0, 0}, {115, 4, 4, 0, 0},  {116, 5, 5, 0, 0},
};

TEST_F(WeatherEffectTest, EachMoveLeavesItsWeatherPictureAndFlagsAndClosesItsSound) {
  for (const Outcome& o : kOutcomes) {
    SCOPED_TRACE(o.move);
    // Each row starts afresh from weather 5. Move 116 ends on that same weather, so there only the
    // changed surface address tells the new picture from the old.
    SetBattlefield(5);
    KeepSoldiers();
    // Cleared for each row, or the flag left by 110 or 111 would be counted against the next move.
    scene->heavyRain = scene->strongWind = 0;
    battle::SpecialMoveEffect* e = effects::CreateSpecialMoveEffect(o.move, scene.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(OpenSlots(), 1) << "its sound plays";
    const int frames = RunToEnd(e);
    delete e;
    EXPECT_GT(frames, 0) << "ends";
    EXPECT_LT(frames, 400);
    EXPECT_EQ(scene->weather, o.weather);
    EXPECT_EQ(scene->heavyRain, o.heavy_rain);
    EXPECT_EQ(scene->strongWind, o.strong_wind);
    ASSERT_NE(scene->battlefield, nullptr);
    if (o.picture < 0) {
      EXPECT_EQ(scene->battlefield.get(), old_) << "the battle's own picture is back";
    } else {
      EXPECT_NE(scene->battlefield.get(), old_);
      EXPECT_TRUE(SamePixels(*scene->battlefield, *Picture(o.picture), scene->battlefield->Bounds()));
    }
    EXPECT_EQ(OpenSlots(), 0);
    EXPECT_TRUE(SoldiersAsFilled());
  }
}

TEST_F(WeatherEffectTest, AReleaseBeforeTheEndStillLeavesTheWeatherAndItsPicture) {
  for (const Outcome& o : kOutcomes) {
    SCOPED_TRACE(o.move);
    SetBattlefield(5);
    battle::SpecialMoveEffect* e = effects::CreateSpecialMoveEffect(o.move, scene.get());
    ASSERT_NE(e, nullptr);
    // A flash takes 16 steps, so 20 steps stop 4 steps into the second one.
    for (int k = 0; k < 20; ++k) Step(e);  // into the second flash
    // Release has to come before delete, since it is Release that writes the final weather and
    // picture; the destructor does not.
    e->Release();
    delete e;
    EXPECT_EQ(scene->weather, o.weather);
    if (o.picture < 0)
      EXPECT_EQ(scene->battlefield.get(), old_);
    else
      EXPECT_TRUE(SamePixels(*scene->battlefield, *Picture(o.picture), scene->battlefield->Bounds()));
    EXPECT_EQ(OpenSlots(), 0);
  }
}

TEST_F(WeatherEffectTest, AMissingPictureRefusesTheEffectAndLeavesTheBattleAlone) {
  scene->view.battlefieldIndex = 9;  // no such field's pictures
  for (int move = kFirstWeatherMove; move <= kLastWeatherMove; ++move) {
    SCOPED_TRACE(move);
    EXPECT_EQ(effects::CreateSpecialMoveEffect(move, scene.get()), nullptr);
    EXPECT_EQ(scene->battlefield.get(), old_);
    EXPECT_EQ(scene->weather, 0);
    EXPECT_EQ(OpenSlots(), 0);
  }
}

TEST_F(WeatherEffectTest, ReleaseActsOnlyAfterASuccessfulInitAndOnce) {
  // After a failed Init.
  scene->view.battlefieldIndex = 9;
  auto failed = Make(110);
  // Init reports failure with 0, and the Release that follows must then leave the scene as it was.
  ASSERT_EQ(failed->Init(scene.get()), 0);
  failed->Release();
  failed.reset();
  EXPECT_EQ(scene->battlefield.get(), old_);
  EXPECT_EQ(scene->weather, 0);

  // A second Release writes nothing more.
  scene->view.battlefieldIndex = kTerrain;
  auto e = Make(114);
  ASSERT_EQ(e->Init(scene.get()), 1);
  e->Release();
  platform::Surface* left = scene->battlefield.get();
  // Move 114 leaves weather 7, so a 3 that survives shows that neither the second Release nor the
  // destructor wrote again.
  scene->weather = 3;
  e->Release();
  EXPECT_EQ(scene->battlefield.get(), left);
  EXPECT_EQ(scene->weather, 3);
  EXPECT_EQ(e->Tick(), 0) << "a released effect has ended";
  e.reset();
  EXPECT_EQ(scene->battlefield.get(), left);
  EXPECT_EQ(OpenSlots(), 0);
}

TEST_F(WeatherEffectTest, TheDestructorDoesNoReleaseWork) {
  auto e = Make(109);
  ASSERT_EQ(e->Init(scene.get()), 1);
  // Init has already put the effect's working surface into the scene. The scene must still be able
  // to draw it once the effect is gone.
  platform::Surface* working = scene->battlefield.get();
  EXPECT_NE(working, old_);
  scene->weather = 3;
  e.reset();
  EXPECT_EQ(scene->battlefield.get(), working) << "the battle keeps what it draws";
  EXPECT_EQ(scene->weather, 3);
  EXPECT_EQ(OpenSlots(), 0) << "its own slot is closed with it";
}

TEST_F(WeatherEffectTest, TheWorkingPictureIsTheWholeOldOneAndFadesOnlyInView) {
  // Loaded separately for comparison, because Init replaces the scene's own picture.
  auto before = Picture(0);
  auto e = Make(109);
  ASSERT_EQ(e->Init(scene.get()), 1);
  const platform::Surface& working = *scene->battlefield;
  EXPECT_TRUE(SamePixels(working, *before, working.Bounds())) << "nothing of it is left unfilled";
  // Eight of 16 steps is the middle of the first flash, where the view differs from the starting
  // picture.
  for (int k = 0; k < 8; ++k) Step(e.get());
  const platform::Rect view = scene->GetViewRect();
  // Keeps the strip left of the view from being empty, as an empty rectangle would pass SamePixels
  // without comparing anything.
  ASSERT_GT(view.left, 40);
  EXPECT_FALSE(SamePixels(working, *before, view)) << "the view flashes";
  EXPECT_TRUE(SamePixels(working, *before, {0, 0, view.left, working.Height()})) << "outside the view it does not";
  // The camera moves: what comes into view was filled at the start.
  scene->view.cameraX = -700;
  // The strip compared runs from the new left edge to the old one, so it holds pixels that no fade
  // step has touched.
  const platform::Rect moved = scene->GetViewRect();
  EXPECT_TRUE(SamePixels(working, *before, {moved.left, moved.top, view.left, moved.bottom}));
  e->Release();
}

TEST_F(WeatherEffectTest, FadeStepsComeAfterMoreThan30msAndEachStageEndsOnItsPicture) {
  auto e = Make(109);
  ASSERT_EQ(e->Init(scene.get()), 1);
  Wait(30);
  EXPECT_EQ(e->Tick(), 1);
  EXPECT_EQ(e->step(), 0) << "30 ms is not more than 30";
  Wait(1);
  e->Tick();
  EXPECT_EQ(e->step(), 1);
  // Fifteen more steps after the one above make the full 16 of the first flash.
  for (int k = 2; k <= 16; ++k) Step(e.get());
  EXPECT_EQ(e->stage(), 2);
  EXPECT_EQ(e->step(), 16);
  const platform::Rect view = scene->GetViewRect();
  EXPECT_TRUE(SamePixels(*scene->battlefield, *Picture(1), view)) << "the first flash ends on the rain picture";
  // The second flash counts back down, from step 16 to 0, before stage 3 begins.
  for (int k = 0; k < 16; ++k) Step(e.get());
  EXPECT_EQ(e->stage(), 3);
  EXPECT_EQ(e->step(), 0);
  EXPECT_TRUE(SamePixels(*scene->battlefield, *Picture(0), view)) << "the second ends on the final picture";
  e->Release();
}

TEST_F(WeatherEffectTest, HeavyRainIsLightDuringTheFirstFlashesAndHeavyAtTheEnd) {
  SetBattlefield(0);
  auto e = Make(110);
  ASSERT_EQ(e->Init(scene.get()), 1);
  for (int k = 0; k < 16; ++k) Step(e.get());
  EXPECT_EQ(scene->weather, 1);
  EXPECT_EQ(scene->heavyRain, 0);
  // 16 + 64 = 80 steps, which is five flashes of 16.
  for (int k = 0; k < 4 * 16; ++k) Step(e.get());
  EXPECT_EQ(e->stage(), 6) << "five flashes, then the wait";
  EXPECT_EQ(scene->heavyRain, 1);
  EXPECT_TRUE(SamePixels(*scene->battlefield, *Picture(1), scene->battlefield->Bounds())) << "the rain picture stays";
  e->Release();
}

TEST_F(WeatherEffectTest, StrongWindScattersTheWindAtTheSecondFlashAndBlowsHardAtTheLast) {
  for (battle::WindSprite& w : scene->windSprites) w = {};
  // Starts at 1 so that the 0 expected after two flashes proves the effect cleared it.
  scene->strongWind = 1;
  auto e = Make(111);
  ASSERT_EQ(e->Init(scene.get()), 1);
  for (int k = 0; k < 32; ++k) Step(e.get());
  EXPECT_EQ(scene->weather, 2);
  EXPECT_EQ(scene->strongWind, 0);
  int moved = 0;
  // Each sprite adds 1 if either coordinate has left the zero set above.
  for (const battle::WindSprite& w : scene->windSprites) moved += w.x != 0 || w.y != 0;
  EXPECT_GT(moved, 0) << "the wind sprites are scattered";
  for (int k = 0; k < 32; ++k) Step(e.get());
  EXPECT_EQ(scene->strongWind, 1);
  e->Release();
  EXPECT_EQ(scene->battlefield.get(), old_);
}

TEST_F(WeatherEffectTest, TheEndComesMoreThan500msAfterTheLastStepAndFogSetsItsWeatherThen) {
  auto e = Make(112);
  ASSERT_EQ(e->Init(scene.get()), 1);
  // Four flashes of 16 steps bring this move to stage 5, its closing wait.
  for (int k = 0; k < 4 * 16; ++k) Step(e.get());
  EXPECT_EQ(e->stage(), 5);
  EXPECT_EQ(scene->weather, 0) << "the plain weather first";
  Wait(500);
  EXPECT_NE(e->Tick(), 0);
  EXPECT_EQ(scene->weather, 0);
  // The waits add up from the last fade step: 500 ms is not enough, 501 ms is.
  Wait(1);
  EXPECT_EQ(e->Tick(), 0);
  EXPECT_EQ(scene->weather, 3);
  EXPECT_EQ(e->Tick(), 0) << "stays ended";
  e->Release();
  EXPECT_EQ(scene->weather, 3);
}

}  // namespace
