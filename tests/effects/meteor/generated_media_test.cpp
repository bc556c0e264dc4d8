// Every meteor, volley and wave move on the generated media: the pictures
// and sounds it opens are there in the layouts it reads, it runs to its end
// within the view on the affected army, and leaves no sound open.
#include <gtest/gtest.h>

#include <algorithm>

#include "effect_fixture.h"
#include "effects/pieces/projection.h"
#include "art_folder.h"

namespace {

class GeneratedMediaTest : public effects_test::EffectTest {};

TEST_F(GeneratedMediaTest, EveryMoveOfTheseFamiliesRunsOnTheGeneratedMedia) {
  const int moves[] = {55, 26, 56, 22, 57, 122, 85, 13, 27, 86, 1, 87, 124, 52, 53, 54, 118};
  scene->battlefield = platform::Surface::Create(1024, 480);
  scene->battlefieldWidth = 1024;
  scene->viewScale = (1024 - 607 - 3) / 1400.0;
  for (int move : moves)
    for (bool onPlayer : {false, true}) {
      SCOPED_TRACE(move * 10 + onPlayer);
      for (auto* grid : {&scene->soldiersA, &scene->soldiersB})
        for (auto& row : *grid)
          for (auto& s : row) s = {};
      for (int r = 0; r < battle::kDepthRows; ++r) scene->rowCountA[r] = scene->rowCountB[r] = 0;
      FillRows(0, 6, 27);
      FillRows(1, 6, 27);
      Affect(onPlayer);
      scene->view.cameraX = onPlayer ? 503 : -493;  // where the stage looks
      platform::Surface* back = engine::BackBuffer();
      const uint32_t fill = 0x0801;
      platform::Fill(*back, back->Bounds(), fill);
      battle::SpecialMoveEffect* e = effects::CreateSpecialMoveEffect(move, scene.get());
      ASSERT_NE(e, nullptr);
      int frames = 0, sounding = 0;
      for (; frames < 3000 && effects_test::StageFrame(*e, *scene, back); ++frames) {
        sounding = std::max(sounding, effects_test::EffectTest::OpenSlots());
        Wait(25);
      }
      EXPECT_LT(frames, 3000);
      EXPECT_GT(sounding, 0);
      e->Release();
      delete e;
      EXPECT_FALSE(effects_test::ChangedOutside(*back, fill, effects::ViewRect(*scene)));
      EXPECT_TRUE(effects_test::ChangedOutside(*back, fill, platform::Rect{}));
      EXPECT_EQ(effects_test::EffectTest::OpenSlots(), 0);
      EXPECT_GT(CountState(onPlayer ? 0 : 1, battle::kSoldierFlung), 0);
      EXPECT_EQ(CountState(onPlayer ? 1 : 0, battle::kSoldierFlung), 0);
    }
}

}  // namespace
