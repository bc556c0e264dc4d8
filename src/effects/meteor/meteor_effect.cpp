/*
 * Launches the meteors one after another, steps them and jolts the view while one is bouncing.
 * Tick does all three and returns 1 while launches remain or a meteor was still unfinished;
 * DrawRow and ApplyRow pass the work on to the pieces. The pieces borrow the strips held here, so
 * Release deletes them before it resets the art.
 */
#include "effects/meteor/meteor_effect.h"

#include <algorithm>

#include "battle/field/battle_scene.h"
#include "effects/pieces/strike.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr uint32_t kLaunchPeriod = 200;  // more than this between launches
constexpr uint32_t kShakePeriod = 20;
}  // namespace

// The clamp to 1..3 keeps launched inside the meteors array; any variant other than 1 counts as 0.
MeteorEffect::MeteorEffect(int variant_, int count_)
    : count(std::clamp(count_, 1, kMaxMeteors)), variant(variant_ == 1 ? 1 : 0) {}

MeteorEffect::~MeteorEffect() { DeleteMeteors(); }

void MeteorEffect::DeleteMeteors() {
  for (MeteorPiece*& m : meteors) {
    delete m;
    m = nullptr;
  }
}

int MeteorEffect::Init(battle::BattleScene* battle_) {
  battle = battle_;
  if (!battle) return 0;
  mirror = IsMirrored(*battle) ? 1 : 0;
  if (!pieceArt.Load("03", mirror, 64)) return 0;
  const bool loaded = variant == 1 ? meteorArt.Load("15", mirror, 176) : meteorArt.Load("15b", mirror, 65);
  if (!loaded) return 0;
  lastLaunch = 0;
  launched = 0;
  lastShake = 0;
  savedOffsetY = battle->view.offsetY;
  shake = 0;
  // Set last, so that Release restores the offset only after savedOffsetY has been filled.
  ready_ = true;
  return 1;
}

int MeteorEffect::Tick() {
  if (!ready_) return 0;
  int result = 0;
  const uint32_t now = platform::Ticks();
  if (launched < count) {
    result = 1;
    if (now - lastLaunch > kLaunchPeriod) {
      lastLaunch = now;
      MeteorPiece* m = new MeteorPiece(variant);
      meteors[launched++] = m;
      m->Start(mirror, meteorArt.get(), pieceArt.get(), battle);
    }
  }
  bool bouncing = false;
  for (MeteorPiece* m : meteors) {
    if (!m || m->IsFinished()) continue;
    m->Step();
    result = 1;
  }
  // States are read after stepping, so a meteor that has just landed shakes the view in the same
  // tick.
  for (MeteorPiece* m : meteors) bouncing = bouncing || (m && m->GetState() == 2);
  if (bouncing) {
    if (now - lastShake > kShakePeriod) {
      lastShake = now;
      // Alternates between the jolt and rest: variant 1 gives -4, 0, -4, and so on.
      shake = shake < 0 ? 0 : (variant == 1 ? -4 : -2);
      battle->view.offsetY = savedOffsetY + shake;
    }
  } else {
    battle->view.offsetY = savedOffsetY;
  }
  return result;
}

int MeteorEffect::DrawRow(platform::Surface* surface, int row) {
  for (MeteorPiece* m : meteors)
    if (m && m->GetRow() == row) m->Draw(surface);
  return 1;
}

// The row is ignored: the first call after an impact strikes for the whole meteor, and Strike
// clears the impact for the calls that follow.
int MeteorEffect::ApplyRow(int, battle::BattleScene*) {
  for (MeteorPiece* m : meteors)
    if (m && !m->IsFinished()) m->Strike();
  return 1;
}

int MeteorEffect::Release() {
  DeleteMeteors();
  meteorArt.Reset();
  pieceArt.Reset();
  if (ready_) battle->view.offsetY = savedOffsetY;
  ready_ = false;
  return 1;
}

battle::SpecialMoveEffect* MakeMeteorEffect(const MoveBinding& binding) {
  return new MeteorEffect(binding.arg, binding.arg2);
}

}  // namespace effects
