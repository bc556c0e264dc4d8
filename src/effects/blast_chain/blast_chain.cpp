/*
 * Steps a row of explosions forward in time and derives everything else from two counters. Start
 * borrows the pictures and sets the counters; Tick raises count until it reaches kLastCount, then
 * after, until the chain is done. Draw works out each explosion's age from both counters, and
 * Strike hits around the newest positions. Draw and Strike do nothing unless the chain is running.
 */
#include "effects/blast_chain/blast_chain.h"

#include "battle/field/battle_scene.h"
#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "effects/pieces/clipped_cell.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr uint32_t kStepPeriod = 65;  // a step when more than this has passed
constexpr int kThreshold = 16;
constexpr int kBaseBelowGround = 10;
constexpr int kFlashAges = 12, kBurstAges = 16, kColumnAges = 12;
// The column grows over three ages, stands at full cell 3 from age 3 to 8 and shrinks again.
constexpr int kColumnCell[kColumnAges] = {0, 1, 2, 3, 3, 3, 3, 3, 3, 2, 1, 0};
}  // namespace

int BlastChain::Start(int mirror_, int firstCount_, int startX_, int row_, platform::Surface* columnArt_,
                      platform::Surface* flashArt_, platform::Surface* burstArt_,
                      platform::Surface* mirroredBurstArt_, battle::BattleScene* battle_) {
  // Checked before any field is set, so a refused Start leaves a new chain at state 0, where Draw
  // and Strike return at once.
  if (!columnArt_ || !flashArt_ || !burstArt_ || !mirroredBurstArt_ || !battle_) return 0;
  mirror = mirror_;
  firstCount = firstCount_;
  startX = startX_;
  row = row_;
  columnArt = columnArt_;
  flashArt = flashArt_;
  burstArt = burstArt_;
  mirroredBurstArt = mirroredBurstArt_;
  battle = battle_;
  count = firstCount;
  after = 0;
  state = 1;
  // The divisors are the sheet layouts: 4 column cells in a strip, 8 by 2 burst cells.
  columnCellWidth = columnArt->Width() / 4;
  columnHeight = columnArt->Height();
  flashWidth = flashArt->Width();
  flashHeight = flashArt->Height();
  burstCellWidth = burstArt->Width() / 8;
  burstCellHeight = burstArt->Height() / 2;
  lastTick = platform::Ticks();
  Sound(count);
  return 1;
}

void BlastChain::Sound(int i) {
  if (i < 0 || i >= kSounds) return;
  // Opened on first use, so a sound whose explosion is not reached takes no slot.
  if (sounds[i].slot() < 0) sounds[i].Open("09");
  sounds[i].Play();
}

int BlastChain::Tick() {
  if (state > 1 || after > kLastAfter) return 0;
  const uint32_t now = platform::Ticks();
  if (now - lastTick <= kStepPeriod) return 1;
  // Counted from now, not from the due time: a late call makes one step and does not catch up.
  lastTick = now;
  ++count;
  if (count < kLastCount) {
    Sound(count);
  } else {
    count = kLastCount;
    // Explosions set off late still need time to burn out; running on until after passes 16 lets
    // the burst's 16 ages end.
    ++after;
  }
  if (after > kLastAfter) {
    state = 2;
    return 0;
  }
  return 1;
}

int BlastChain::Draw(platform::Surface* surface) {
  if (state != 1 || !battle) return 0;
  const platform::Rect view = ViewRect(*battle);
  const int baseY = GroundY(*battle, row) + kBaseBelowGround;
  // Newest first, so older explosions are painted over newer ones where they overlap.
  for (int i = count; i >= firstCount; --i) {
    const int sx = ProjectX(*battle, CentreX(i), row);
    // With count 5 and after 0, explosion 2 has age 3. Once count stands still, after keeps the
    // ages rising.
    const int age = count + after - i;
    if (age < kFlashAges)
      DrawClippedCell(surface, flashArt, platform::MakeRect(0, 0, flashWidth, flashHeight), sx - flashWidth / 2,
               baseY - flashHeight / 2, view);
    if (age < kBurstAges) {
      // The first eight ages take the upper row of cells, the rest the lower: age 10 is column 2
      // of row 1.
      const platform::Rect cell =
          platform::MakeRect(age % 8 * burstCellWidth, age / 8 * burstCellHeight, burstCellWidth, burstCellHeight);
      // The two halves meet at sx, the plain one to its right and the mirrored one to its left.
      DrawClippedCell(surface, burstArt, cell, sx, baseY - burstCellHeight, view);
      DrawClippedCell(surface, mirroredBurstArt, cell, sx - burstCellWidth, baseY - burstCellHeight, view);
    }
    if (age < kColumnAges)
      DrawClippedCell(surface, columnArt,
               platform::MakeRect(kColumnCell[age] * columnCellWidth, 0, columnCellWidth, columnHeight),
               sx - columnCellWidth / 2, baseY - columnHeight, view);
  }
  return 1;
}

int BlastChain::Strike() {
  if (state != 1 || !battle) return 0;
  int struck = 0;
  // The firstCount test shortens the walk while fewer than three have gone off. There is no timer
  // here, so every call strikes again.
  for (int i = count; i >= count - 2 && i >= firstCount; --i) {
    // Each span is 64 world px wide. Unmirrored with startX 50, explosion 2 is centred on -210 and
    // reaches from -242 to -178.
    const int left = mirror ? startX + kSpacing * i : startX - kSpacing * i - 32;
    const int right = mirror ? startX + kSpacing * i + 64 : startX - kSpacing * i + 32;
    struck += StrikeRows(*battle, row - 4, row + 2, left, right, kThreshold, battle::kSoldierFlung);
  }
  return struck;
}

}  // namespace effects
