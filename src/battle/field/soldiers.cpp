// Soldier states and the per-frame stepping of both armies.
#include "battle/field/battle_scene.h"
#include "campaign/world/world.h"
#include "engine/random.h"
#include "platform/system.h"

namespace battle {

// Sets up the fields the new state relies on and leaves the position alone. An unknown state
// changes nothing and still returns 1.
int BattleScene::SetSoldierState(Soldier* s, int state) {
  switch (state) {
    case kSoldierRemoved: s->state = 0; break;
    case kSoldierStanding:
      s->state = 1;
      s->frame = engine::Random(2);
      s->animTimer = platform::Ticks();
      break;
    case kSoldierAdvancing:
      // A random first frame keeps a rank that starts together from marching in lockstep; men
      // coming from other states keep their frame if it is within 0 to 7.
      if (s->state == kSoldierStanding) s->frame = engine::Random(4);
      s->state = 2;
      if (s->frame < 0 || s->frame > 7) s->frame = 0;
      s->stepX = 9 * s->direction;
      s->riseSpeed = 0;
      break;
    case kSoldierEngaged:
    case kSoldierQueued: s->state = state; break;
    case kSoldierFighting:
      s->frame = 0;
      s->state = 4;
      break;
    case kSoldierFlung: {
      s->state = 6;
      s->stepX = -7 * s->direction;
      // Negative is upwards, and higher row numbers fly higher. Row 9 starts at -4 and gains 0.5 a
      // step, row 20 starts at -10 and gains 1.25, so the speed turns downwards halfway through
      // the 16 steps.
      const int v = s->row <= 9 ? -4 : -(s->row / 2);
      s->riseSpeed = v;
      s->riseAccel = -(2.0 * v) / 16;
      s->frame = 0;
      break;
    }
    case kSoldierBlownUp:
      s->state = 7;
      s->stepX = 0;
      s->riseSpeed = -4 - s->row / 3;
      s->riseAccel = 0;
      s->frame = 0;
      break;
    case kSoldierStunned:
      s->state = 8;
      s->frame = engine::Random(2);
      // Two timers: animTimer restarts with every frame flip, stunTimer keeps the start of the
      // whole stun.
      s->stunTimer = s->animTimer = platform::Ticks();
      break;
    case kSoldierFading:
      s->state = 9;
      s->frame = 0;
      s->animTimer = platform::Ticks();
      break;
    default: break;
  }
  return 1;
}

void BattleScene::StepSoldiers(int side) {
  const uint32_t now = platform::Ticks();
  SoldierGrid& army = side == 0 ? soldiersA : soldiersB;
  int* counts = side == 0 ? rowCountA : rowCountB;
  for (int r = 0; r < kDepthRows; ++r) {
    // Flung and fading men stay in the count until the fade ends, so a row goes on stepping until
    // its last man is gone.
    if (counts[r] <= 0) continue;
    for (Soldier& s : army[r]) {
      switch (s.state) {
        case kSoldierStanding:
          if (now - s.animTimer > 250) {
            s.animTimer = now;
            s.frame = s.frame == 0 ? 1 : 0;
          }
          break;
        case kSoldierAdvancing:
          s.frame = (s.frame + 1) % 8;
          s.x += s.stepX;
          break;
        // The step that makes the fight visible to MeleeRows, which ignores men who are merely
        // engaged.
        case kSoldierEngaged: SetSoldierState(&s, kSoldierFighting); break;
        // Costs the man one step without moving; Queue then decides afresh whether he must wait
        // again.
        case kSoldierQueued: s.state = kSoldierAdvancing; break;
        case kSoldierFlung:
          // Steps 1 to 16 move him, the seventeenth starts the fade. The frame restarts at 0
          // because the fade counts its own eight steps.
          if (++s.frame > 16) {
            s.state = kSoldierFading;
            s.frame = 0;
            s.animTimer = now;
          } else {
            s.x += s.stepX;
            s.y += static_cast<int>(s.riseSpeed);
            s.riseSpeed += s.riseAccel;
          }
          break;
        case kSoldierBlownUp:
          ++s.frame;
          if (s.y < -100)
            s.state = 0;  // the next recount corrects the row's count
          else
            s.y += static_cast<int>(s.riseSpeed);
          break;
        case kSoldierStunned:
          if (now - s.animTimer > 250) {
            s.animTimer = now;
            s.frame = s.frame == 0 ? 1 : 0;
          }
          if (platform::Ticks() - s.stunTimer >= 1000) {
            s.state = kSoldierFading;
            s.frame = 0;
            s.animTimer = now;
          }
          break;
        case kSoldierFading:
          if (++s.frame >= 8) {
            s.state = 0;
            --counts[r];
          }
          break;
        default: break;
      }
    }
  }
}

// Keeps states 1 to 5 and erases the rest, cutting short anyone flung, blown up, stunned or
// fading. Call it only where those animations may end.
void BattleScene::RecountRows() {
  for (int side = 0; side < 2; ++side) {
    SoldierGrid& army = side == 0 ? soldiersA : soldiersB;
    int* counts = side == 0 ? rowCountA : rowCountB;
    for (int r = 0; r < kDepthRows; ++r) {
      int n = 0;
      for (Soldier& s : army[r]) {
        if (s.state >= 1 && s.state <= 5)
          ++n;
        else
          s.state = 0;
      }
      counts[r] = n;
    }
  }
}

namespace {

// Applies the same rule as RecountRows but leaves the grid untouched, so it can run in the middle
// of an effect.
int LiveSoldiers(const SoldierGrid& army) {
  int n = 0;
  for (const auto& row : army)
    for (const Soldier& s : row)
      if (s.state >= 1 && s.state <= 5) ++n;
  return n;
}

}  // namespace

void BattleScene::CountSoldiers() {
  // Soldiers that found no place at deployment are lost here: the count is
  // the live one.
  if (campaign::General* g = campaign::FindGeneral(world(), playerGeneral))
    g->soldiers = static_cast<int16_t>(LiveSoldiers(soldiersA));
  if (campaign::General* g = campaign::FindGeneral(world(), opponentGeneral))
    g->soldiers = static_cast<int16_t>(LiveSoldiers(soldiersB));
}

// Moves the armies apart, A to the right and B to the left, touching only men still standing. An
// army of up to 100 moves 200, a larger one 400; a missing general also gives 400.
void BattleScene::PushBackStanding() {
  const campaign::General* a = campaign::FindGeneral(world(), playerGeneral);
  const campaign::General* b = campaign::FindGeneral(world(), opponentGeneral);
  const int moveA = a && a->soldiers <= 100 ? 200 : 400;
  const int moveB = b && b->soldiers <= 100 ? 200 : 400;
  for (int r = 0; r < kDepthRows; ++r)
    for (int c = 0; c < kRowPlaces; ++c) {
      if (soldiersA[r][c].state == kSoldierStanding) soldiersA[r][c].x += moveA;
      if (soldiersB[r][c].state == kSoldierStanding) soldiersB[r][c].x -= moveB;
    }
}

}  // namespace battle
