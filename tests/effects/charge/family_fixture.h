#pragma once

// The check every family's moves pass: the effect is made for a standard
// battle, runs to its end within a frame cap, draws only inside the view and
// leaves no sound slot open; and the effect fixture with a media folder of
// the test's own.

#include <gtest/gtest.h>

#include <algorithm>

#include "art_folder.h"
#include "effect_fixture.h"
#include "platform/surface.h"

namespace effects_test {

class CleanRunTest : public EffectTest {
 protected:
  // Both armies in full rows, as a battle opens; then the move on each army.
  void ExpectCleanRun(int move, int max_frames) {
    FillRows(0, 0, battle::kDepthRows - 1, battle::kRowPlaces, 40);
    FillRows(1, 0, battle::kDepthRows - 1, battle::kRowPlaces, -40);
    for (bool onPlayer : {false, true}) {
      SCOPED_TRACE(testing::Message() << "move " << move << (onPlayer ? " on army A" : " on army B"));
      Affect(onPlayer);
      platform::Surface* back = engine::BackBuffer();
      constexpr uint32_t kSentinel = 0x1234;
      platform::Fill(*back, back->Bounds(), kSentinel);
      battle::SpecialMoveEffect* e = effects::CreateSpecialMoveEffect(move, scene.get());
      ASSERT_NE(e, nullptr);
      // As the stage drives it, watching the sounds it opens on the way.
      int frames = -1, most_slots = 0;
      for (int f = 1; f <= max_frames && frames < 0; ++f) {
        for (int r = 0; r < battle::kDepthRows; ++r) {
          e->DrawRow(back, r);
          e->ApplyRow(r, scene.get());
        }
        if (!e->Tick()) frames = f;
        most_slots = std::max(most_slots, OpenSlots());
        Wait(25);
      }
      e->Release();
      delete e;
      EXPECT_GT(frames, 0) << "still running after " << max_frames << " frames";
      EXPECT_GT(most_slots, 0);
      EXPECT_EQ(OpenSlots(), 0);
      const platform::Rect view{18, 80, 625, 426};
      int outside = 0, inside = 0;
      for (int y = 0; y < back->Height(); ++y)
        for (int x = 0; x < back->Width(); ++x) {
          const bool changed = back->GetPixel(x, y) != kSentinel;
          (view.Contains(x, y) ? inside : outside) += changed;
        }
      EXPECT_EQ(outside, 0);
      EXPECT_GT(inside, 0);
    }
  }
};

class FamilyTest : public CleanRunTest {
 protected:
  void SetUp() override {
    CleanRunTest::SetUp();
    ASSERT_TRUE(art.Open());
    Affect(false);
  }

  ArtFolder art;
};

}  // namespace effects_test
