/*
 * Runs the portrait with a set of sprites over it and leaves the army change to the derived class.
 * Tick lets the portrait advance first, then fills empty places or steps their pieces while state
 * is 1 or 2. A piece keeps its place until Release, so a finished one is not replaced.
 */
#include "effects/portrait_spell/swarm_portrait.h"

#include "battle/field/battle_scene.h"
#include "engine/random.h"

namespace effects {

int SwarmPortraitEffect::InitSwarm(battle::BattleScene* battle_, std::string_view strip) {
  if (!PortraitEffect::Init(battle_)) return 0;
  art.Load(strip);
  return 1;
}

int SwarmPortraitEffect::DrawRow(platform::Surface* surface, int row) {
  const int result = PortraitEffect::DrawRow(surface, row);
  // Drawn after the portrait, so that the pieces lie on top of it.
  if (row == kFrontRow && (state == 1 || state == 2))
    for (auto& p : pieces)
      if (p) p->Draw(surface);
  return result;
}

void SwarmPortraitEffect::FillPlace(int place, int* created) {
  const platform::Rect& c = battle->clipRect;
  const int x = c.left + (c.Width() > 0 ? engine::Random(c.Width()) : 0);
  const int y = c.top + (c.Height() > 0 ? engine::Random(c.Height()) : 0);
  std::unique_ptr<HomingPiece> piece = NewPiece();
  piece->Start(ShownRect(), c, x, y, 1, art.get(), battle);
  pieces[place] = std::move(piece);
  ++*created;
}

int SwarmPortraitEffect::Tick() {
  if (!PortraitEffect::Tick()) return 0;
  if (state != 1 && state != 2) return 1;
  const bool ending = Ending();
  int created = 0;
  for (int k = 0; k < pieceCount && k < kPlaces; ++k) {
    if (!pieces[k]) {
      // A piece made here is first stepped on the next Tick.
      FillPlace(k, &created);
      continue;
    }
    if (ending && pieces[k]->GetLoop()) pieces[k]->SetLoop(0);
    pieces[k]->Tick();
  }
  return 1;
}

int SwarmPortraitEffect::ApplyRow(int, battle::BattleScene*) {
  if (applied == 1 || !battle) return 0;
  // Set before Apply; whichever row comes first triggers the change, and later calls find it done.
  applied = 1;
  Apply();
  return 1;
}

int SwarmPortraitEffect::Release() {
  PortraitEffect::Release();
  for (auto& p : pieces) p.reset();
  art.Reset();
  return 1;
}

}  // namespace effects
