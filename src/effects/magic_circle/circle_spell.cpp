/*
 * Plays a group of up to level_ magic circles while the standing soldiers blink. Begin must load
 * the art before the first Tick, which fills every empty slot with a circle that borrows that art.
 * Later Ticks advance circles in state 1 or 2 and return 0 once none is left in either, and
 * DrawRow shows each circle on its own row.
 */
#include "effects/magic_circle/circle_spell.h"

#include <algorithm>

#include "battle/field/battle_scene.h"
#include "effects/pieces/army_tint.h"
#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "engine/random.h"
#include "platform/system.h"

namespace effects {
namespace {

constexpr int kRingCells = 16;
constexpr int kSparkleCells = 4;
constexpr uint32_t kBlinkPeriod = 200;  // at least this between blinks
constexpr int kSpread = 550;            // world width the circles share

}  // namespace

CircleSpellEffect::CircleSpellEffect(int level) : level_(std::clamp(level, 0, kMostCircles)) {}

bool CircleSpellEffect::Begin(battle::BattleScene* battle, const char* sparkle, const char* ring) {
  battle_ = battle;
  if (!battle_) return false;
  mirror_ = IsMirrored(*battle_) ? 1 : 0;
  blinkTick_ = platform::Ticks();
  if (!sparkleArt_.Load(sparkle)) return false;
  // Mirroring needs the cell width, known only from the loaded picture, hence the second load. A
  // 128 px strip of 4 cells gives 32.
  if (mirror_ && !sparkleArt_.Load(sparkle, true, sparkleArt_.Width() / kSparkleCells)) return false;
  if (!ringArt_.Load(ring)) return false;
  if (mirror_ && !ringArt_.Load(ring, true, ringArt_.Width() / kRingCells)) return false;
  return true;
}

// The ring's sound must come first in names, because Tick stops sounds_[0] when the rings stop
// turning.
void CircleSpellEffect::OpenSounds(const char* const* names, int count) {
  for (int i = 0; i < count && i < kMostSounds; ++i) {
    sounds_[i].Open(names[i]);
    sounds_[i].Play(true);
  }
  ringSoundOn_ = 1;
}

void CircleSpellEffect::NewCircle(int i) {
  const int row = 8 + engine::Random(20);
  const int c = kSpread / std::max(level_, 1);
  const int span = static_cast<int>(c / RowScale(row));
  const int d = span > 0 ? engine::Random(span) : 0;
  // Each circle gets its own strip of c world units, with d as a random shift. At level 3, c is
  // 550 / 3 = 183, so circle 2 starts from 616 when mirrored and from -576 otherwise.
  const int x = mirror_ ? d + i * c + 250 : -d - i * c - 210;
  circles_[i] = std::make_unique<MagicCircle>();
  // A circle that cannot start stays in state 0 and never counts.
  circles_[i]->Start(MostSparkles(), row, x, ringArt_.get(), sparkleArt_.get(), battle_);
}

int CircleSpellEffect::Tick() {
  if (!battle_) return 0;
  int result = 0;
  for (int i = 0; i < level_; ++i) {
    if (!circles_[i]) {
      NewCircle(i);
      result = 1;
    } else if (circles_[i]->state == 1 || circles_[i]->state == 2) {
      circles_[i]->Tick();
      result = 1;
    }
  }
  if (result && ringSoundOn_) {
    const bool turning = std::any_of(circles_.begin(), circles_.begin() + level_,
                                     [](const auto& c) { return !c || c->state == 0 || c->state == 1; });
    if (!turning) {
      sounds_[0].Stop();
      ringSoundOn_ = 0;
    }
  }
  const uint32_t now = platform::Ticks();
  if (now - blinkTick_ >= kBlinkPeriod) {
    blinkTick_ = now;
    ToggleStanding(*battle_);
  }
  return result;
}

int CircleSpellEffect::DrawRow(platform::Surface* surface, int row) {
  if (!battle_) return 0;
  for (int i = 0; i < level_; ++i) {
    const MagicCircle* c = circles_[i].get();
    // Circles in state 3 are still drawn although Tick no longer advances them.
    if (c && c->state >= 1 && c->state <= 3 && c->row == row) circles_[i]->Draw(surface);
  }
  return 1;
}

int CircleSpellEffect::ApplyRow(int, battle::BattleScene*) { return 1; }

int CircleSpellEffect::Release() {
  // The circles go first, as they hold pointers to the two pictures reset next.
  for (auto& c : circles_) c.reset();
  sparkleArt_.Reset();
  ringArt_.Reset();
  if (battle_) {
    battle_->FreeTintedSheets();
    MarkStanding(*battle_, 0);
  }
  for (EffectSound& s : sounds_) s.Close();
  ringSoundOn_ = 0;
  return 1;
}

}  // namespace effects
