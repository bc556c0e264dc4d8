#pragma once

// The effect fixture with the stream and blast families' media written for
// the test, and what their tests look at: sure strikes, open sound slots and
// what was drawn where.

#include <memory>

#include "effect_fixture.h"
#include "engine/display/display.h"
#include "platform/surface.h"
#include "stream/effect_media.h"

namespace effects_test {

class StreamFamilyTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    media = std::make_unique<EffectMedia>();
  }
  void TearDown() override {
    EffectTest::TearDown();
    media.reset();
  }

  // A standing soldier whom every strike roll fells (Random(1) is 0).
  battle::Soldier& Sure(int side, int row, int col, int x) {
    battle::Soldier& s = Put(side, row, col, x, battle::kSoldierStanding);
    s.morale = s.guard = 0;
    return s;
  }

  static platform::Surface& Back() { return *engine::BackBuffer(); }
  static void ClearBack() { platform::Fill(Back(), Back().Bounds(), 0); }
  // Pixels that are not black inside r.
  static int LitIn(const platform::Rect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += Back().GetPixel(x, y) != 0;
    return n;
  }
  // Pixels that are not black outside the view (18, 80)-(625, 426).
  static int LitOutsideView() {
    const platform::Rect all = Back().Bounds();
    return LitIn({all.left, all.top, all.right, 80}) + LitIn({all.left, 426, all.right, all.bottom}) +
           LitIn({all.left, 80, 18, 426}) + LitIn({625, 80, all.right, 426});
  }
  // The topmost lit row of the back buffer, -1 when nothing is lit.
  static int TopLitRow() {
    for (int y = 0; y < Back().Height(); ++y)
      for (int x = 0; x < Back().Width(); ++x)
        if (Back().GetPixel(x, y) != 0) return y;
    return -1;
  }

  std::unique_ptr<EffectMedia> media;
};

}  // namespace effects_test
