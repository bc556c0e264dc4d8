/*
 * Runs a three-phase spell on top of the defence spell. In phase 1 Tick starts and steps the
 * sparks and holds back the inherited Tick and drawing; once all sparks have finished it sets
 * state to 1 for the portrait and calls AddSoldiers. Phase 2 flashes by moving the bright sheets
 * in and out of the battle's tinted slots, and phase 3 leaves only the portrait. Throughout,
 * mirror decides which army is meant.
 */
#include "effects/portrait_spell/muster_effect.h"

#include <algorithm>

#include "battle/field/battle_scene.h"
#include "campaign/world/world.h"
#include "effects/portrait/army_tint.h"
#include "engine/display/pixel_effects.h"
#include "engine/random.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {

constexpr platform::Point kSparkPoints[MusterEffect::kSparks] = {{287, 90}, {376, 70}, {417, 27}, {327, 0},
                                                                  {244, 0},  {155, 29}, {198, 70}};
constexpr uint32_t kSparkGap = 200;     // at least this between sparks, and between flashes
constexpr uint32_t kFlashTime = 1800;   // the flashing ends after more than this
constexpr int kMostSoldiers = 1000;

}  // namespace

int MusterEffect::Init(battle::BattleScene* battle_) {
  if (!DefenceSpellEffect::Init(battle_)) return 0;
  state = 0;
  // The inherited Init has already started this sound; it is silenced for the gathering, and
  // sound12 plays from phase 2.
  sound.Stop();
  if (!sparkArt.Load("05d")) return 0;
  phase = 1;
  lastSpark = 0;
  MakeBrightSheets();
  sound17.Open("17");
  sound17.Play(true);
  sound09.Open("09");
  sound12.Open("12");
  return 1;
}

// A missing sheet or a failed copy ends the work early, before tintedInUse is set.
void MusterEffect::MakeBrightSheets() {
  const bool armyA = mirror == 1;
  engine::SurfacePtr* from = armyA ? battle->sheetsA : battle->sheetsB;
  for (int i = 0; i < 5; ++i) {
    if (!from[i]) return;
    engine::SurfacePtr copy = platform::Surface::Create(from[i]->Width(), from[i]->Height());
    if (!copy) return;
    platform::Blit(*copy, 0, 0, *from[i], from[i]->Bounds());
    engine::BrightenRect(*copy, copy->Bounds());
    engine::SetSurfaceColorKey(copy.get(), 0);
    brightSheets[i] = std::move(copy);
  }
  battle->tintedInUse = 1;
  UntintStanding(*battle, armyA);
}

void MusterEffect::ShowBright(bool on) {
  engine::SurfacePtr* slots = mirror == 1 ? battle->tintedA : battle->tintedB;
  // Moving twice the same way would put emptied pointers over the sheets and lose them.
  if (on == brightShown_) return;
  for (int i = 0; i < 5; ++i) {
    if (on) {
      slots[i] = std::move(brightSheets[i]);  // frees what the battle kept there
    } else {
      brightSheets[i] = std::move(slots[i]);
    }
  }
  brightShown_ = on;
}

int MusterEffect::Tick() {
  const uint32_t now = platform::Ticks();
  if (phase == 1) {
    bool pending = false;
    for (int k = 0; k < kSparks; ++k) {
      if (!sparks[k]) {
        pending = true;
        // Starting a spark resets lastSpark, so the empty places after it in this pass must wait
        // another 200 ms. A finished spark keeps its place and is not started again.
        if (now - lastSpark >= kSparkGap) {
          sparks[k] = std::make_unique<MusterSpark>();
          sparks[k]->Start(kSparkPoints[k].x, kSparkPoints[k].y, sparkArt.get(), battle);
          lastSpark = now;
        }
      } else if (!sparks[k]->IsFinished()) {
        pending = true;
        sparks[k]->Tick();
      }
    }
    if (!pending) {
      phase = 2;
      state = 1;
      flashStart = lastSpark = now;
      flashOn = 1;
      sound17.Stop();
      sound09.Play(true);
      sound12.Play(true);
      AddSoldiers();
    }
  } else if (phase == 2 && now - lastSpark >= kSparkGap) {
    lastSpark = now;
    flashOn = flashOn ? 0 : 1;
    // With toggles exactly 200 ms apart, the one at 1800 ms does not end the flashing and the one
    // at 2000 ms does.
    if (now - flashStart > kFlashTime) {
      phase = 3;
      flashOn = 0;
      battle->tintedInUse = 0;
    }
    ShowBright(flashOn == 1);
  }
  if (phase < 2) return 1;
  return DefenceSpellEffect::Tick();
}

int MusterEffect::DrawRow(platform::Surface* surface, int row) {
  if (phase >= 2) {
    DefenceSpellEffect::DrawRow(surface, row);
  } else if (row == kFrontRow) {
    for (auto& s : sparks)
      if (s && !s->IsFinished()) s->Draw(surface);
  }
  return 1;
}

// Replaces the swarm's once-only change; the muster works from Tick through AddSoldiers instead.
int MusterEffect::ApplyRow(int, battle::BattleScene*) { return 1; }

int MusterEffect::AddSoldiers() {
  const bool armyA = mirror == 1;
  const int g = armyA ? battle->playerGeneral : battle->opponentGeneral;
  if (!campaign::IsGeneralNumber(g)) return 0;
  campaign::General& general = battle->world().GeneralTable[g];
  battle::BattleArmy& army = armyA ? battle->unitsA : battle->unitsB;
  battle::SoldierGrid& grid = armyA ? battle->soldiersA : battle->soldiersB;
  int* rowCount = armyA ? battle->rowCountA : battle->rowCountB;
  int* rowStart = armyA ? battle->rowStartA : battle->rowStartB;
  const int strength = armyA ? battle->strengthA : battle->strengthB;

  const int cur = general.soldiers;
  // With 300 soldiers this gives 1000; a unit that started with 600 then lowers the target to 600,
  // so n is 300.
  int target = std::min(kMostSoldiers, 900 + engine::Random(100) + cur);
  battle::BattleUnit* unit = nullptr;
  for (battle::BattleUnit& u : army.units)
    if (u.general == g) {
      unit = &u;
      break;
    }
  if (unit && unit->startSoldiers < target) target = unit->startSoldiers;
  if (target <= cur) return 0;
  const int n = target - cur;
  int added = 0, count = 0, ysum = 0;
  const int bound = std::max(1, 2000 - cur);
  for (int k = 0; k < battle::kDepthRows && added < n; ++k) {
    ysum += k;
    // ysum runs 0, 1, 3, 6 and so on, so later rows lie farther apart: row 10 gives 55 * 160 / 435
    // = 20.
    const int y = ysum * 160 / 435;
    for (int l = 0; l < battle::kRowPlaces && added < n; ++l) {
      battle::Soldier& s = grid[k][l];
      if (s.state != battle::kSoldierRemoved) {
        ++count;
        continue;
      }
      // An empty place is filled with a chance of n + 1 in bound: for 300 soldiers and n = 300
      // that is 301 in 1700. The walk can therefore end with fewer than n added.
      if (engine::Random(bound) > n) continue;
      // Clears what the removed soldier left behind before the place is used again.
      s = {};
      s.state = battle::kSoldierStanding;
      s.direction = armyA ? -1 : 1;
      s.x = armyA ? 100 + 30 * l : -140 - 30 * l;
      s.y = y;
      s.attack = s.guard = strength;
      s.morale = general.morale;
      s.row = k;
      s.partner = -1;
      s.frame = engine::Random(2);
      s.tinted = 1;
      ++rowCount[k];
      ++count;
      ++added;
    }
    rowStart[k] = rowCount[k];
  }
  // The walk stops once enough have joined; the general's count still covers
  // the places it did not reach, so that it matches the field and does not
  // lower the next muster's cap.
  count = 0;
  for (const auto& row : grid)
    for (const battle::Soldier& s : row) count += s.state != battle::kSoldierRemoved;
  general.soldiers = static_cast<int16_t>(count);
  if (unit) unit->startSoldiers = count;
  return added;
}

int MusterEffect::Release() {
  DefenceSpellEffect::Release();
  for (auto& s : sparks) s.reset();
  sparkArt.Reset();
  if (battle) {
    // Takes the sheets back out of the battle's slots first, so that the loop below frees them.
    ShowBright(false);
    ClearTints(*battle);
  }
  for (auto& b : brightSheets) b.reset();
  sound17.Close();
  sound09.Close();
  sound12.Close();
  return 1;
}

battle::SpecialMoveEffect* MakeMusterEffect(const MoveBinding&) { return new MusterEffect(); }

}  // namespace effects
