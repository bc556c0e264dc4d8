/*
 * Sends out the figures at intervals and steps them until all have landed and their trails are
 * gone. Tick returns 1 as long as a launch is due or a figure was unfinished.
 */
#include "effects/meteor/volley_effect.h"

#include "battle/field/battle_scene.h"
#include "effects/pieces/strike.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr uint32_t kLaunchPeriod = 200;  // more than this between launches
}  // namespace

VolleyEffect::~VolleyEffect() { DeleteVolleys(); }

void VolleyEffect::DeleteVolleys() {
  for (VolleyPiece*& v : volleys) {
    delete v;
    v = nullptr;
  }
}

int VolleyEffect::Init(battle::BattleScene* battle_) {
  battle = battle_;
  if (!battle) return 0;
  mirror = IsMirrored(*battle) ? 1 : 0;
  if (!trailArt.Load("03", mirror, 64)) return 0;
  if (!figureArt.Load("04", mirror, 64)) return 0;
  lastLaunch = 0;
  launched = 0;
  return 1;
}

int VolleyEffect::Tick() {
  if (!battle) return 0;
  int result = 0;
  const uint32_t now = platform::Ticks();
  if (launched < maxCount) {
    result = 1;
    if (now - lastLaunch > kLaunchPeriod) {
      lastLaunch = now;
      VolleyPiece* v = new VolleyPiece();
      volleys[launched++] = v;
      v->Start(mirror, trailArt.get(), figureArt.get(), battle);
    }
  }
  // Runs after the launch, so a new figure is stepped in the tick that creates it.
  for (VolleyPiece* v : volleys) {
    if (!v || v->IsFinished()) continue;
    v->Step();
    result = 1;
  }
  return result;
}

int VolleyEffect::DrawRow(platform::Surface* surface, int row) {
  // All figures are drawn in one pass with the last row, whatever row they dive at.
  if (!battle || row != battle::kDepthRows - 1) return 1;
  for (VolleyPiece* v : volleys)
    if (v) v->Draw(surface);
  return 1;
}

int VolleyEffect::ApplyRow(int, battle::BattleScene*) {
  for (VolleyPiece* v : volleys)
    if (v && !v->IsFinished()) v->Strike();
  return 1;
}

int VolleyEffect::Release() {
  // The figures hold plain pointers into both strips, so they go first. The slots become null,
  // which leaves the destructor nothing to delete twice.
  DeleteVolleys();
  trailArt.Reset();
  figureArt.Reset();
  return 1;
}

battle::SpecialMoveEffect* MakeVolleyEffect(const MoveBinding&) { return new VolleyEffect(); }

}  // namespace effects
