/*
 * Runs one bolt that travels along a depth row, trailing a body behind its head, then halts and
 * bursts. Tick moves it through launching, running, stopped, blast and done; Draw and Strike read
 * the state and count that Tick left. The head's place comes from count alone, which grows by one
 * for each Tick while launching or running, so the speed follows the call rate, whereas the cell
 * animation and the pause before the blast follow the clock.
 */
#include "effects/pillar/pillar_bolt.h"

#include "battle/field/battle_scene.h"
#include "effects/pieces/clipped_cell.h"
#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "engine/random.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr int kStride = 32;  // world px a count, and between body parts
constexpr int kHeadCells = 4;
constexpr int kBodyCells = 16;
constexpr int kBlastCells = 16;
constexpr uint32_t kCellPeriod = 30;  // head and body: more than this; blast: at least this
constexpr uint32_t kStopPause = 100;  // more than this before the blast
constexpr int kLaunchCounts = 6;
constexpr int kBlastLift = 32;  // the blast stands this far above the ground line
constexpr int kStruckRows = 3;
}  // namespace

int PillarBolt::Start(int mirror_, int firstCount, int startX_, int row_, platform::Surface* headArt_,
                      platform::Surface* bodyArt_, platform::Surface* blastArt_, battle::BattleScene* battle_) {
  // Nothing is changed before this test, so a refused Start leaves the bolt as it was.
  if (!headArt_ || !bodyArt_ || !blastArt_ || !battle_) return 0;
  mirror = mirror_;
  count = firstCount;
  startX = startX_;
  row = row_;
  headArt = headArt_;
  bodyArt = bodyArt_;
  blastArt = blastArt_;
  battle = battle_;
  frame = 0;
  state = kLaunching;
  headCellWidth = headArt->Width() / kHeadCells;
  headHeight = headArt->Height();
  bodyCellWidth = bodyArt->Width() / kBodyCells;
  bodyHeight = bodyArt->Height();
  blastCellWidth = blastArt->Width() / 8;
  blastCellHeight = blastArt->Height() / 2;
  runSound.Open("18");
  runSound.Play(true);
  blastSound.Open("02");
  frameTick = segmentTick = platform::Ticks();
  return 1;
}

// With startX 1000 and count 5 the head is at 1160 when mirrored and at 840 otherwise.
int PillarBolt::HeadX() const { return mirror ? startX + count * kStride : startX - count * kStride; }

int PillarBolt::Tick() {
  if ((state == kBlast || state == kDone) && frame >= kBlastCells) return 0;
  const uint32_t now = platform::Ticks();
  // The head's cells keep turning while the bolt stands still; frame and frameTick are later
  // reused for the blast.
  if (state >= kLaunching && state <= kStopped && now - frameTick > kCellPeriod) {
    frameTick = now;
    frame = (frame + 1) % kHeadCells;
  }
  if ((state == kRunning || state == kStopped) && now - segmentTick > kCellPeriod) {
    segmentTick = now;
    // After one pass the body keeps flickering between its last two cells.
    if (++segment == kBodyCells) segment = kBodyCells - 2;
  }
  switch (state) {
    case kLaunching:
      // The test is for equality, so firstCount must be below 6; a lower one makes the launch
      // longer, six calls from 0 and eight from -2.
      if (++count == kLaunchCounts) {
        state = kRunning;
        segment = 0;
        stopCount = 12 + engine::Random(14);
        // Remembered as the zero point of the body, which gains one part for each count after it.
        launchCount = count;
        segmentTick = now;
      }
      return 1;
    case kRunning:
      // With stopCount 12 the bolt halts at count 13, 13 * 32 = 416 world px from startX.
      if (++count > stopCount) {
        state = kStopped;
        stopTick = now;
      }
      return 1;
    case kStopped:
      if (now - stopTick > kStopPause) {
        state = kBlast;
        // Frame may stand anywhere in 0..3 from the head, so it is cleared for the blast to begin
        // at its first cell.
        frame = 0;
        frameTick = now;
        runSound.Stop();
        blastSound.Play(false);
      }
      return 1;
    case kBlast:
      if (now - frameTick >= kCellPeriod) {
        ++frame;
        frameTick = now;
        // Sixteen steps of at least 30 ms make the blast last 480 ms or more; frame then stays at
        // 16, which the test at the top of Tick relies on.
        if (frame == kBlastCells) {
          state = kDone;
          return 0;
        }
      }
      return 1;
    default:
      return 0;
  }
}

int PillarBolt::Draw(platform::Surface* surface) {
  if (!surface || !battle || !IsRunning()) return 0;
  const platform::Rect view = ViewRect(*battle);
  const int ground = GroundY(*battle, row);
  const int head_x = HeadX();
  if (state == kBlast) {
    const int cell = frame % kBlastCells;
    const platform::Rect src =
        platform::MakeRect((cell % 8) * blastCellWidth, (cell / 8) * blastCellHeight, blastCellWidth, blastCellHeight);
    return DrawClippedCell(*surface, *blastArt, src, ProjectX(*battle, head_x - 16, row), ground - kBlastLift, view,
                           false);
  }
  const platform::Rect head = platform::MakeRect(frame * headCellWidth, 0, headCellWidth, headHeight);
  // A head outside the view takes its body with it for this frame.
  if (!DrawClippedCell(*surface, *headArt, head, ProjectX(*battle, head_x, row), ground, view, true)) return 0;
  if (state == kLaunching) return 1;
  // Part i shows cell segment + i. With count 9, launchCount 6 and segment 2, three parts show
  // cells 2, 3 and 4; once segment reaches 14 only cells 14 and 15 remain, so the body shrinks to
  // two parts.
  for (int i = 0; i < count - launchCount && segment + i < kBodyCells; ++i) {
    const int part_x = mirror ? head_x - kStride * (i + 1) : head_x + kStride * (i + 1);
    const platform::Rect cell = platform::MakeRect((segment + i) * bodyCellWidth, 0, bodyCellWidth, bodyHeight);
    // Parts run away from the head, so the first one wholly outside the view ends the body.
    if (!DrawClippedCell(*surface, *bodyArt, cell, ProjectX(*battle, part_x, row), ground, view, false)) break;
  }
  return 1;
}

int PillarBolt::Strike() {
  if (!battle || !IsRunning()) return 0;
  const int head_x = HeadX();
  // The band is 64 world px wide with both ends included: centred on the head when mirrored,
  // starting at it otherwise.
  const int left = mirror ? head_x - 32 : head_x, right = mirror ? head_x + 32 : head_x + 64;
  // The threshold is taken from the state's numeric value, so renumbering the states would change
  // the odds. Three rows are tried from row forwards, and StrikeRows drops those past the last.
  return StrikeRows(*battle, row, row + kStruckRows - 1, left, right, 3 * state, battle::kSoldierFlung);
}

}  // namespace effects
