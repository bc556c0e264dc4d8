/*
 * Drives one bolt per depth row, all sharing three pictures that Init loads once. The first tick
 * puts a new bolt in each empty place and starts it; later ticks advance those still running,
 * while drawing and striking find their bolt by its row. Init has to succeed first, since every
 * bolt is handed its pictures, battle and mirror flag. A finished bolt stays in its place until
 * release, so it is not launched again.
 */
#include "effects/pillar/pillar_effect.h"

#include "battle/field/battle_scene.h"
#include "effects/pieces/strike.h"
#include "effects/pillar/pillar_bolt.h"

namespace effects {

namespace {
constexpr int kRows1[] = {15};
constexpr int kRows2[] = {5, 15, 25};
constexpr int kRows3[] = {3, 7, 11, 16, 20, 25};
constexpr int kStartX = 150;
}  // namespace

PillarEffect::~PillarEffect() { DeleteBolts(); }

int PillarEffect::Init(battle::BattleScene* battle_) {
  battle = battle_;
  if (!battle) return 0;
  mirror = IsMirrored(*battle) ? 1 : 0;
  if (!headArt.Load("18", mirror, 32) || !bodyArt.Load("17", mirror, 32) || !blastArt.Load("04", mirror, 64)) return 0;
  return 1;
}

int PillarEffect::PlaceOf(int row) const {
  for (int k = 0; k < static_cast<int>(rows_.size()); ++k)
    if (rows_[k] == row) return k;
  return -1;
}

int PillarEffect::TickBolts(bool single) {
  // A mirrored bolt runs towards positive x and so starts at -150; the other kind starts at 150.
  const int start_x = mirror ? -kStartX : kStartX;
  int any = 0, last = 0;
  for (int k = 0; k < static_cast<int>(rows_.size()); ++k) {
    PillarBolt*& bolt = bolts[k];
    if (!bolt) {
      bolt = new PillarBolt();
      // The bolt keeps its place even when Start returns 0, so a failed start is not repeated on
      // the next tick.
      last = bolt->Start(mirror, 0, start_x, rows_[k], headArt.get(), bodyArt.get(), blastArt.get(), battle);
      any = 1;
    } else if (bolt->IsRunning()) {
      last = bolt->Tick();
      any = 1;
    } else {
      last = 0;
    }
  }
  // On the tick where a bolt ends, last is already 0, but any is still 1 and drops to 0 one tick
  // later.
  return single ? last : any;
}

int PillarEffect::Tick() { return TickBolts(false); }

int PillarEffect::DrawRow(platform::Surface* surface, int row) {
  const int k = PlaceOf(row);
  if (k < 0 || !bolts[k] || !bolts[k]->IsRunning()) return 0;
  return bolts[k]->Draw(surface);
}

int PillarEffect::ApplyRow(int row, battle::BattleScene*) {
  const int k = PlaceOf(row);
  if (k < 0 || !bolts[k] || !bolts[k]->IsRunning()) return 0;
  return bolts[k]->Strike();
}

// Places are nulled as well, so the destructor can run this again after Release without deleting a
// bolt twice.
void PillarEffect::DeleteBolts() {
  for (PillarBolt*& b : bolts) {
    delete b;
    b = nullptr;
  }
}

int PillarEffect::Release() {
  headArt.Reset();
  bodyArt.Reset();
  blastArt.Reset();
  DeleteBolts();
  return 1;
}

PillarEffect1::PillarEffect1() : PillarEffect(kRows1) {}
int PillarEffect1::Tick() { return TickBolts(true); }
PillarEffect2::PillarEffect2() : PillarEffect(kRows2) {}
PillarEffect3::PillarEffect3() : PillarEffect(kRows3) {}

battle::SpecialMoveEffect* MakePillarEffect(const MoveBinding& binding) {
  switch (binding.tier) {
    case 1:
      return new PillarEffect1();
    case 2:
      return new PillarEffect2();
    case 3:
      return new PillarEffect3();
    default:
      return nullptr;
  }
}

}  // namespace effects
