/*
 * Draws the title picture with three selectable items and turns a click into a new game, the load
 * window or a shutdown. Enter fills the surfaces, item rectangles and music slot that the drawing
 * and mouse methods read, and Leave releases them. Moving the mouse changes the selection and
 * redraws; a click acts on the selection it finds. Loading runs through a modal window to
 * LoadSlot, which hands LoadGameSlot a callback that takes the title down.
 */
#include "campaign/front/title_scene.h"

#include <vector>

#include "campaign/front/front_media.h"
#include "campaign/front/kingdom_select_scene.h"
#include "campaign/map/map_scene.h"
#include "campaign/save/save_or_load.h"
#include "campaign/windows/save_load_window.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/scene/scene_manager.h"
#include "engine/shell/main_loop.h"
#include "engine/sound/sound_slots.h"
#include "engine/text/text_helpers.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "platform/text.h"
#include "readers/save_image.h"

namespace campaign {

namespace {
const char* const kItemTexts[3] = {"새로운 게임", "데이타 로드", "종료"};
}  // namespace

int TitleItemAt(const std::array<platform::Rect, 3>& items, int x, int y, int current) {
  for (int k = 0; k < 3; ++k)
    if (items[k].Contains(x, y)) return k;
  return current;
}

TitleScene::TitleScene() = default;
TitleScene::~TitleScene() = default;

int TitleScene::Enter(int, void*) {
  const std::string& folder = engine::Media().Data2Bitmap;
  background_ = engine::LoadBitmapSurface(folder + front_media::kTitlePicture);
  item_on_ = engine::LoadBitmapSurface(folder + front_media::kTitleItemOn);
  item_off_ = engine::LoadBitmapSurface(folder + front_media::kTitleItemOff);
  if (!background_ || !item_on_ || !item_off_) {
    // What did load goes with the failed entry.
    Leave(0);
    return 0;
  }
  engine::SetSurfaceColorKey(background_.get(), 0);
  engine::SetSurfaceColorKey(item_on_.get(), 0);
  engine::SetSurfaceColorKey(item_off_.get(), 0);
  // The lit picture sets the size of all three rectangles; DrawTitleMenu stretches either picture
  // into them, so an unlit picture of another size still fits.
  const int w = item_on_->Width(), h = item_on_->Height();
  for (int k = 0; k < 3; ++k)
    items_[k] = {front_media::kTitleItemX, front_media::kTitleItemY[k], front_media::kTitleItemX + w,
                 front_media::kTitleItemY[k] + h};
  music_ = engine::SoundOpen(engine::Media().Data3Sound + front_media::kTitleMusic);
  selected_ = 0;
  engine::SoundPrime();
  // The title has to be in the back buffer before the fade and Present bring it to the screen.
  DrawTitle(engine::BackBuffer());
  engine::FadeScreen(1);
  engine::Present();
  engine::SoundPlay(music_, 1);
  RequestFramesOnInput();
  return 1;
}

// Resetting an empty pointer does nothing, so this also serves an Enter that failed halfway or a
// second call. It closes every sound slot, not just the title music.
int TitleScene::Leave(int) {
  background_.reset();
  item_on_.reset();
  item_off_.reset();
  engine::SoundCloseAll();
  music_ = -1;
  return 1;
}

// After Leave the background is gone and the call returns without drawing.
void TitleScene::DrawTitle(platform::Surface* target) {
  if (!target || !background_) return;
  platform::StretchBlit(*target, {0, 0, 640, 480}, *background_, background_->Bounds());
  DrawTitleMenu(target);
}

void TitleScene::DrawTitleMenu(platform::Surface* target) {
  if (!target || !item_on_ || !item_off_) return;
  for (int k = 0; k < 3; ++k) {
    const platform::Surface& item = k == selected_ ? *item_on_ : *item_off_;
    platform::StretchBlit(*target, items_[k], item, item.Bounds());
  }
  auto font = platform::Font::Create("굴림", -16);
  // Without the font the item pictures stay on screen, only without captions.
  if (!font) return;
  platform::DrawContext dc(*target);
  dc.SetFont(font.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(0xFFFFFF);
  for (int k = 0; k < 3; ++k)
    engine::DrawShadowText(dc, kItemTexts[k], -1, items_[k],
                           platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine);
}

int TitleScene::OnMouseMove(int x, int y) {
  const int item = TitleItemAt(items_, x, y, selected_);
  // Redrawing only on a change keeps plain mouse movement cheap; a gap between items also ends
  // here.
  if (item == selected_) return 1;
  selected_ = item;
  DrawTitle(engine::BackBuffer());
  engine::Present();
  return 1;
}

int TitleScene::OnLButtonDown(int x, int y) {
  // The selection outlives the pointer's stay on an item, so the click is tested against the
  // rectangle again; a click in a gap does nothing.
  if (!items_[selected_].Contains(x, y)) return 0;
  switch (selected_) {
    case 0:
      // The music is stopped while music_ still names its slot, since Leave sets it to -1.
      // ChangeScene comes last because it replaces this scene.
      engine::SoundStop(music_);
      engine::FadeScreen(0);
      Leave(0);
      engine::ChangeScene(new KingdomSelectScene, engine::kModeCampaign, nullptr);
      return 1;
    case 1:
      if (engine::Media().SaveFolderReady != 1) return 0;
      return LoadSavedGame();
    default:
      // The program shuts down; this scene is gone when the message returns.
      engine::SendMainWindowMessage({platform::MessageKind::kClose, platform::Ticks()});
      return 0;
  }
}

int TitleScene::LoadSavedGame() {
  platform::Surface* back = engine::BackBuffer();
  if (auto backdrop = engine::LoadBitmapSurface(engine::Media().Data2Bitmap + front_media::kLoadBackdrop); backdrop && back) {
    platform::StretchBlit(*back, {0, 0, 640, 480}, *backdrop, backdrop->Bounds());
  }
  engine::Present();
  // Control is sampled once, before the window opens, so the window and the later load work with
  // the same variant even if the key is released meanwhile.
  const bool hash_variant = platform::Current() && platform::Current()->KeyDown(platform::keys::kControl);
  SaveLoadWindow window(TheWorld(), true, hash_variant);
  // Stays 0 when the window cannot be created, which then counts as a cancel.
  int chosen = 0;
  if (window.Create(SaveLoadWindow::kCentre, 0, 0, nullptr)) chosen = window.RunModal();
  const int slot = window.Selected();
  window.Destroy();
  if (chosen != 1) {
    DrawTitle(back);
    engine::Present();
    return 1;
  }
  return LoadSlot(slot, hash_variant);
}

int TitleScene::LoadSlot(int slot, bool hash_variant) {
  // The callback gives up music and pictures, so it must run only once the load is certain to go
  // ahead.
  const SlotLoad result = LoadGameSlot(slot, hash_variant, [this] {
    engine::SoundStop(music_);
    engine::FadeScreen(0);
    Leave(0);
  });
  if (result == SlotLoad::kLoaded) return 1;
  // This needs the surfaces the callback releases; had it run already, DrawTitle would draw
  // nothing.
  DrawTitle(engine::BackBuffer());
  engine::Present();
  return 0;
}

}  // namespace campaign
