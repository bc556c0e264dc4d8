#include "effects/burst/burst_effect.h"

#include "battle/field/battle_scene.h"
#include "effects/burst/burst_line.h"
#include "effects/pieces/strike.h"

namespace effects {

namespace {
constexpr BurstEffect::LinePlan kPlan1[] = {{15, -1}};
// The side lines start together when the lead's count reaches 3; in the third plan the outer pair
// follows at 6.
constexpr BurstEffect::LinePlan kPlan2[] = {{15, -1}, {5, 2}, {25, 2}};
constexpr BurstEffect::LinePlan kPlan3[] = {{14, -1}, {8, 2}, {20, 2}, {2, 5}, {26, 5}};
constexpr int kStartX = 150, kMirroredStartX = -180;
}  // namespace

// Harmless after Release, since DeleteLines sets every pointer to null.
BurstEffect::~BurstEffect() { DeleteLines(); }

int BurstEffect::Init(battle::BattleScene* battle_) {
  battle = battle_;
  if (!battle) return 0;
  mirror = IsMirrored(*battle) ? 1 : 0;
  return art.Load("02", mirror, 64) ? 1 : 0;
}

int BurstEffect::TickLines(int* last) {
  const int start_x = mirror ? kMirroredStartX : kStartX;
  const BurstLine* lead = lines[0];
  int any = 0;
  *last = 0;
  for (int k = 0; k < static_cast<int>(plan_.size()); ++k) {
    BurstLine*& line = lines[k];
    const LinePlan& p = plan_[k];
    if (!line) {
      const bool due = p.after < 0 || (lead && lead->IsRunning() && lead->count > p.after);
      // A line can no longer start once its lead has burnt out.
      const bool waiting = p.after < 0 || !lead || lead->IsRunning();
      // A line that is not due keeps the effect alive only while it can still start; once the lead
      // has burnt out it no longer counts.
      if (!due) {
        any |= waiting ? 1 : 0;
        continue;
      }
      // The place is filled even if Start fails, so a failed line is not tried again.
      line = new BurstLine();
      const int started = line->Start(mirror, 0, start_x, p.row, art.get(), battle);
      if (k == 0) *last = started;
      any = 1;
    } else if (line->IsRunning()) {
      const int ticked = line->Tick();
      if (k == 0) *last = ticked;
      any = 1;
    }
    // Read again after the lead's own turn, so the other lines are judged by its count from this
    // call, not the last.
    if (k == 0) lead = lines[0];
  }
  return any;
}

int BurstEffect::Tick() {
  int last = 0;
  return TickLines(&last);
}

int BurstEffect::DrawRow(platform::Surface* surface, int row) {
  int drawn = 0;
  for (int k = 0; k < static_cast<int>(plan_.size()); ++k)
    if (lines[k] && lines[k]->IsRunning() && lines[k]->drawRow == row) drawn |= lines[k]->Draw(surface);
  // Several lines can share a draw row, so the walk does not stop at the first match.
  return drawn;
}

int BurstEffect::ApplyRow(int row, battle::BattleScene*) {
  for (int k = 0; k < static_cast<int>(plan_.size()); ++k)
    if (plan_[k].row == row && lines[k] && lines[k]->IsRunning()) return lines[k]->Strike();
  return 0;
}

void BurstEffect::DeleteLines() {
  for (BurstLine*& l : lines) {
    delete l;
    l = nullptr;
  }
}

int BurstEffect::Release() {
  art.Reset();
  DeleteLines();
  return 1;
}

BurstEffect1::BurstEffect1() : BurstEffect(kPlan1) {}

int BurstEffect1::DrawRow(platform::Surface* surface, int row) {
  if (row != kPlan1[0].row || !lines[0] || !lines[0]->IsRunning()) return 0;
  return lines[0]->Draw(surface);
}

int BurstEffect1::Tick() {
  int last = 0;
  TickLines(&last);
  // Once the line has burnt out TickLines leaves last at 0, and that ends the effect.
  return last;
}

BurstEffect2::BurstEffect2() : BurstEffect(kPlan2) {}
BurstEffect3::BurstEffect3() : BurstEffect(kPlan3) {}

battle::SpecialMoveEffect* MakeBurstEffect(const MoveBinding& binding) {
  switch (binding.tier) {
    case 1:
      return new BurstEffect1();
    case 2:
      return new BurstEffect2();
    case 3:
      return new BurstEffect3();
    default:
      return nullptr;
  }
}

}  // namespace effects
