/*
 * Shows one picture that grows from half size and then flips left-right during a timed hold. Init
 * loads and scales the picture and makes a second surface of the same full size; Tick stretches or
 * flips the picture into that surface, and DrawRow blends the result over the field. The state
 * decides which step a tick takes and whether the picture is drawn at all. The steps are separate
 * methods so that a subclass can run them on its own schedule.
 */
#include "effects/portrait/portrait_effect.h"

#include "battle/field/battle_scene.h"
#include "effects/pieces/effect_art.h"
#include "effects/pieces/projection.h"
#include "engine/display/pixel_effects.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr uint32_t kFlipPeriod = 30;  // a flip when more than this has passed
}

const char* PortraitPictureName(int kind) {
  if (kind == 1 || kind == 2) return "08d";
  if (kind == 3) return "08";
  return "08b";
}

int PortraitEffect::Init(battle::BattleScene* battle_) {
  battle = battle_;
  if (!battle) return 0;
  mirror = battle->affectedSide == battle->playerKingdom ? 1 : 0;
  engine::SurfacePtr loaded = ScaledForTier(engine::LoadBitmapSurface(MagicArtPath(PortraitPictureName(kind))), tier);
  if (!loaded) return 0;
  fullWidth = loaded->Width();
  fullHeight = loaded->Height();
  engine::SetSurfaceColorKey(loaded.get(), 0);
  picture = std::move(loaded);
  zoomSurface = platform::Surface::Create(fullWidth, fullHeight);
  if (!zoomSurface) return 0;
  width = fullWidth / 2;
  height = fullHeight / 2;
  platform::StretchBlit(*zoomSurface, {0, 0, width, height}, *picture, picture->Bounds());
  engine::SetSurfaceColorKey(zoomSurface.get(), 0);
  state = 1;
  return 1;
}

bool PortraitEffect::Zoom() {
  if (width >= fullWidth && height >= fullHeight) return false;
  // Cross products compare width / fullWidth with height / fullHeight without fractions: the side
  // that lags grows, and both grow on a tie. For a 200 x 100 picture, 100 x 50 becomes 102 x 52,
  // then 104 x 52, where the shares are equal again.
  const long long across = static_cast<long long>(width) * fullHeight;
  const long long down = static_cast<long long>(height) * fullWidth;
  if (across <= down) width += 2;
  if (across >= down) height += 2;
  // An odd full size would be overshot by a step of 2: 100 of 101 becomes 102 and is cut to 101.
  if (width > fullWidth) width = fullWidth;
  if (height > fullHeight) height = fullHeight;
  if (zoomSurface && picture) platform::StretchBlit(*zoomSurface, {0, 0, width, height}, *picture, picture->Bounds());
  return true;
}

void PortraitEffect::Flip() {
  if (!zoomSurface || !picture) return;
  flipped = flipped ? 0 : 1;
  const unsigned how = flipped ? platform::kBlitMirrorLR : platform::kBlitNone;
  // Writes the picture at full size, so it belongs after the zoom; at a smaller width and height
  // only its top left part would be shown.
  platform::Blit(*zoomSurface, 0, 0, *picture, picture->Bounds(), how);
}

uint32_t PortraitEffect::HoldLeft() const {
  // With a hold of 4000 and 2500 ms gone this is 1500. Past the end it wraps to a huge number
  // instead of going negative.
  return static_cast<uint32_t>(holdTime) - (platform::Ticks() - holdStart);
}

int PortraitEffect::Tick() {
  if (state == 1) {
    if (Zoom()) return 1;
    // The tick that finds the picture full size goes on into the hold below, so no tick is lost
    // between the two.
    state = 2;
    flipped = 0;
    holdStart = platform::Ticks();
    lastFlip = 0;
    if (zoomSurface && picture) platform::Blit(*zoomSurface, 0, 0, *picture, picture->Bounds());
  }
  if (state == 2) {
    const uint32_t now = platform::Ticks();
    if (now - holdStart > static_cast<uint32_t>(holdTime)) {
      state = 3;
      return 0;
    }
    if (now - lastFlip > kFlipPeriod) {
      lastFlip = now;
      Flip();
    }
  }
  return state < 3 ? 1 : 0;
}

platform::Rect PortraitEffect::ShownRect() const {
  const platform::Rect& c = battle->clipRect;
  const int left = (c.left + c.right) / 2 - width / 2;
  const int top = (c.top + c.bottom) / 2 - height / 2;
  return {left, top, left + width, top + height};
}

void PortraitEffect::DrawPicture(platform::Surface* surface) {
  if (!surface || !battle || !zoomSurface) return;
  const platform::Rect dst = ShownRect();
  const platform::Rect shown = platform::Intersect(dst, ViewRect(*battle));
  if (shown.Empty()) return;
  // Moves the clipped screen area back to the picture's own origin, so a picture cut by the view
  // keeps its right part.
  const platform::Rect src = shown.Offset(-dst.left, -dst.top);
  engine::BlendThreeQuarters(*surface, *zoomSurface, shown, src);
}

int PortraitEffect::DrawRow(platform::Surface* surface, int row) {
  if (row != kFrontRow) return 0;
  if (state == 1 || state == 2) DrawPicture(surface);
  return 1;
}

int PortraitEffect::Release() {
  picture.reset();
  zoomSurface.reset();
  return 1;
}

}  // namespace effects
