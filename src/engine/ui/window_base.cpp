/*
 * Runs a modal dialog that is composed in a content surface of its own and copied from there to
 * the back buffer. Create places the window, builds its parts and surfaces, saves the pixels
 * beneath and draws; RunModal then shows it and handles messages until EndModal clears running_.
 * Mouse input is turned into window coordinates and passed to a control, whose answer decides
 * whether it is held, redrawn or reported through OnCommand. The backing surface belongs to the
 * current bounds, so it is restored before they change and saved again afterwards.
 */
#include "engine/ui/window_base.h"

#include <algorithm>
#include <cstring>

#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/movie/movie_player.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/scene/scene_manager.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/nested_pump.h"
#include "engine/shell/screen.h"
#include "engine/text/text_helpers.h"
#include "engine/ui/dialog_skin.h"
#include "engine/ui/image_button.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle_button.h"
#include "platform/keys.h"

namespace engine {
namespace {

constexpr platform::Rect kScreen{0, 0, ScreenWidth, ScreenHeight};

}  // namespace

// A virtual call from a destructor does not reach derived overrides, so a derived window frees its
// own members itself. After an earlier Destroy this run finds nothing left to free.
WindowBase::~WindowBase() { WindowBase::Destroy(); }

// --- surfaces and drawing ---

int WindowBase::CreateSurfaces(int x, int y, int w, int h) {
  // Loaded once and kept while the window is resized; Destroy drops it, so a later Create loads it
  // again.
  if (!frame_skin_) {
    frame_skin_ = LoadBitmapSurface(PathPrintf("%sMap\\Dialog\\dialog.BMP", Media().Data1Bitmap.c_str()));
    if (!frame_skin_) return 0;
    SetSurfaceColorKey(frame_skin_.get(), kDialogKeyColor);
  }
  // The bounds are tested before the old surfaces are released, so a refused size costs nothing.
  // The 2 extra pixels are the margin of the backing surface. A y of 20 given to Create arrives as
  // -12 and is refused.
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w + 2 > ScreenWidth || y + h + 2 > ScreenHeight) return 0;
  content_.reset();
  frame_.reset();
  backing_.reset();
  content_ = platform::Surface::Create(w, h);
  if (!content_) return 0;
  frame_ = platform::Surface::Create(w, h);
  backing_ = platform::Surface::Create(w + 2, h + 2);
  if (!frame_ || !backing_) {
    Destroy();
    return 0;
  }
  return 1;
}

int WindowBase::DrawFrame() {
  // The frame is cut from the frame skin, so that is the picture that must be
  // there (the control cells are not needed for it).
  if (!frame_skin_ || !frame_ || !content_) return 0;
  const platform::Surface& skin = *frame_skin_;
  const int sw = skin.Width(), sh = skin.Height(), w = w_, h = h_;
  using platform::Rect;
  // The skin is not stretched: the upper left part comes from its start, the last 8 columns and
  // rows from its far edges. For w = 244, columns 0 to 235 come from the skin's left and 236 to
  // 243 from its last 8 columns.
  platform::Blit(*frame_, 0, 0, skin, Rect{0, 0, w - 8, h - 8}, platform::kBlitColorKey);
  platform::Blit(*frame_, w - 8, 0, skin, Rect{sw - 8, 0, sw, h - 8}, platform::kBlitColorKey);
  platform::Blit(*frame_, 0, h - 8, skin, Rect{0, sh - 8, w - 8, sh}, platform::kBlitColorKey);
  platform::Blit(*frame_, w - 8, h - 8, skin, Rect{sw - 8, sh - 8, sw, sh}, platform::kBlitColorKey);
  // The content starts as a copy, and frame_ itself stays free of text and controls so that pieces
  // of it can erase them later.
  platform::Blit(*content_, 0, 0, *frame_, frame_->Bounds());
  return 1;
}

int WindowBase::CreateParts() {
  auto* close = new CloseButton();
  close->Create(0, w_ - 24, 5);
  // Id 0 marks the close button for OnLButtonUp. A refused control still belongs to the caller, so
  // it is freed here.
  if (!AddControl(close)) {
    close->Destroy();
    delete close;
  }
  caption_font_ = MakeDialogFont(16);
  return 1;
}

// Saving and restoring both use this rectangle, so the same pixels go out and come back. It is 2
// pixels wider and higher than the window.
platform::Rect WindowBase::ScreenRect() const {
  return platform::Intersect(platform::Rect{x_, y_, x_ + w_ + 2, y_ + h_ + 2}, kScreen);
}

int WindowBase::SaveBackground() {
  platform::Surface* back = BackBuffer();
  if (!back || !backing_) return 0;
  const platform::Rect r = ScreenRect();
  if (r.Empty()) return 0;
  platform::Blit(*backing_, 0, 0, *back, r);
  return 1;
}

int WindowBase::RestoreBackground() {
  platform::Surface* back = BackBuffer();
  if (!back || !backing_) return 0;
  const platform::Rect r = ScreenRect();
  if (r.Empty()) return 0;
  platform::Blit(*back, r.left, r.top, *backing_, platform::MakeRect(0, 0, r.Width(), r.Height()));
  return 1;
}

int WindowBase::AddControl(Control* control) {
  if (!control || static_cast<int>(controls_.size()) >= kMaxControls) return 0;
  // Negative ids skip the duplicate test, so many labels can share -1. Controls are drawn and
  // hit-tested in the order they are added: where two overlap, the later one is drawn on top but
  // the earlier one gets the press.
  if (control->GetId() >= 0 && FindControl(control->GetId())) return 0;
  controls_.emplace_back(control);
  return 1;
}

int WindowBase::DrawCaption() {
  if (caption_[0] == 0 || !content_ || !frame_) return 0;
  const int len = static_cast<int>(std::strlen(caption_));
  // The width is estimated at 14 pixels a byte and limited to the caption's box: 4 bytes erase
  // columns 6 to 55. The text is drawn with a transparent background, so without this step the old
  // text would show through.
  const platform::Rect erase{6, 5, std::min(14 * len, w_ - 5), 21};
  if (!erase.Empty()) platform::Blit(*content_, erase.left, erase.top, *frame_, erase);
  platform::DrawContext dc(*content_);
  dc.SetFont(caption_font_.get());
  dc.SetTextColor(caption_colour_);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  DrawShadowText(dc, caption_, -1, platform::Rect{6, 5, w_ - 5, 21}, 0);
  return 1;
}

int WindowBase::Create(int x, int y, int w, int h, Scene* parent) {
  SetParentScene(parent);
  x_ = x + 64;
  y_ = y - 32;
  w_ = w;
  h_ = h;
  // CreateParts places the close button from w_, so the size must be set by now. The parts must
  // exist before Redraw below draws them.
  CreateParts();
  // A dialog waits for the player: frames only after input, until a held
  // control repeats.
  RequestFramesOnInput();
  if (!CreateSurfaces(x_, y_, w_, h_)) return 0;
  // The back buffer still shows what lies beneath, since the window reaches it only in Present.
  // Saving after that would store the window itself.
  SaveBackground();
  DrawFrame();
  Redraw();
  return 1;
}

void WindowBase::Destroy() {
  backing_.reset();
  content_.reset();
  frame_.reset();
  frame_skin_.reset();
  holding_ = 0;
  // held_ points at a control owned by controls_, so it is cleared before the controls are freed.
  held_ = nullptr;
  held_index_ = -1;
  for (auto& c : controls_) c->Destroy();
  controls_.clear();
  caption_font_.reset();
}

int WindowBase::Present(const platform::Rect* rect) {
  if (!content_) return 0;
  const platform::Rect whole{0, 0, w_, h_};
  const platform::Rect r = rect ? platform::Intersect(*rect, whole) : whole;
  if (r.Empty()) return 0;
  // The rectangle is clipped on the screen and then shifted back to find its source. For a window
  // at (164, 68), the window rectangle (10, 10, 30, 30) goes to (174, 78, 194, 98) and is read
  // from (10, 10, 30, 30) again.
  const platform::Rect dst = platform::Intersect(r.Offset(x_, y_), kScreen);
  platform::Surface* back = BackBuffer();
  if (dst.Empty() || !back) return 0;
  platform::Blit(*back, dst.left, dst.top, *content_, dst.Offset(-x_, -y_));
  PresentRect(dst);
  dirty_ = 0;
  return 1;
}

// The order is the stacking: controls cover the caption, and the window's own contents cover both.
// Nothing reaches the screen until Present.
int WindowBase::Redraw() {
  DrawCaption();
  for (auto& c : controls_) c->Draw(content_.get(), nullptr);
  PaintContents(content_.get());
  return 1;
}

int WindowBase::PaintContents(platform::Surface* surface) {
  (void)surface;
  return 0;
}

void WindowBase::SetCaption(const char* text, platform::ColorRef colour) {
  CopyTextField(caption_, sizeof(caption_), text);
  caption_colour_ = colour;
}

Control* WindowBase::FindControl(int id) const {
  for (const auto& c : controls_)
    if (c->GetId() == id) return c.get();
  return nullptr;
}

void WindowBase::SetRadioGroup(int first, int last, int chosen) {
  for (int id = first; id <= last; ++id) {
    Control* c = FindControl(id);
    // The type test makes the cast below valid, and ids in the range that are absent or of another
    // type are passed over. A chosen id outside the range turns the whole group off.
    if (!c || c->GetType() != kControlRadio) continue;
    static_cast<RadioButton*>(c)->SetState(id == chosen ? 1 : 0);
    RedrawControl(c);
  }
}

// Puts the empty frame back under the control before drawing it, so its old look does not remain.
// PaintContents does not run here, so what it drew in that rectangle returns only with the next
// Redraw.
void WindowBase::RedrawControl(Control* control) {
  if (!control || !content_ || !frame_) return;
  const platform::Rect r = platform::Intersect(control->GetRect(), content_->Bounds());
  if (!r.Empty()) platform::Blit(*content_, r.left, r.top, *frame_, r);
  control->Draw(content_.get(), nullptr);
  const platform::Rect shown = control->GetRect();
  Present(&shown);
}

// Takes the place as it is, without the (+64, -32) shift of Create. Controls keep their window
// coordinates.
int WindowBase::SetBounds(int x, int y, int w, int h) {
  if (x == x_ && y == y_ && w == w_ && h == h_) return 0;
  // Must come before the bounds change, because the saved pixels belong at the old place.
  RestoreBackground();
  const int ox = x_, oy = y_, ow = w_, oh = h_;
  x_ = x;
  y_ = y;
  w_ = w;
  h_ = h;
  if (!CreateSurfaces(x_, y_, w_, h_)) {
    // Refused bounds leave the old surfaces as they were: the window stays
    // as it was instead of drawing into surfaces of the wrong size.
    x_ = ox;
    y_ = oy;
    w_ = ow;
    h_ = oh;
    if (content_ && backing_) {
      // The restore above took the window off the back buffer, so the background is saved anew and
      // the window is copied back at the next pass.
      SaveBackground();
      dirty_ = 1;
    }
    return 0;
  }
  SaveBackground();
  DrawFrame();
  Redraw();
  dirty_ = 1;
  // The places the window left and took are shown again at the next paint
  // (which shows the whole back buffer).
  PostMainWindowMessage(platform::MessageKind::kPaint);
  return 1;
}

// --- the modal loop ---

int WindowBase::RunModal() {
  if (!PushModalWindow(this)) return 0;
  // Set here, so an EndModal called before RunModal does not stop the loop from starting.
  running_ = 1;
  Present();
  platform::System* sys = platform::Current();
  while (running_) {
    WaitForPass();
    PollMovieEvents();
    platform::Message msg;
    if (sys && sys->NextMessage(&msg)) {
      // A request to close ends every window on the way out and stays in the
      // queue for the loop below, and finally for the main loop.
      if (msg.kind == platform::MessageKind::kClose || msg.kind == platform::MessageKind::kDestroy) {
        EndModal(0);
        break;
      }
      // A quit leaves without EndModal, so result_ keeps its earlier value and the background is
      // not put back here.
      if (msg.kind == platform::MessageKind::kQuit) break;
      // This call takes the message out of the queue; the look above left it there, which lets a
      // close request reach the outer loops.
      if (sys->PeekMessage(&msg)) HandleMainWindowMessage(msg);
    }
    SceneTick();
    if (dirty_) Present();
  }
  PopModalWindow(this);
  if (present_) engine::Present();
  return result_;
}

// Does not leave the loop itself: RunModal sees running_ at its next test. The background returns
// to the back buffer only, and the screen follows when RunModal presents it.
void WindowBase::EndModal(int result) {
  result_ = result;
  running_ = 0;
  if (restore_) RestoreBackground();
}

int WindowBase::GetResult() { return result_; }

int WindowBase::Cancel() {
  EndModal(0);
  return 1;
}

int WindowBase::Ok() {
  EndModal(1);
  return 1;
}

int WindowBase::OnCommand(int id, int code) {
  (void)id;
  (void)code;
  return 0;
}

// --- input ---

int WindowBase::ControlIndexAt(int x, int y) const {
  for (size_t i = 0; i < controls_.size(); ++i) {
    const Control& c = *controls_[i];
    if (c.GetType() == kControlCaptionFrame && c.GetId() < 0) continue;
    if (c.HitTest(x, y)) return static_cast<int>(i);
  }
  return -1;
}

int WindowBase::OnLButtonDown(int x, int y) {
  button_down_ = 1;
  const platform::Point p = ScreenToWindow({x, y});
  const int index = ControlIndexAt(p.x, p.y);
  if (index < 0) return 0;
  Control* c = controls_[index].get();
  const int id = c->GetId(), type = c->GetType();
  int redraw = 0;
  // A nonzero answer means the control wants the mouse: until the release it gets the moves,
  // wherever the pointer is, and the ticks.
  if (c->OnLButtonDown(p.x, p.y, &redraw)) {
    holding_ = 1;
    held_ = c;
    held_index_ = index;
    // It times its repeats from Ticks(): a frame every tick while held.
    if (type == kControlSpin || type == kControlRepeat) RequestFrameEvery(1);
  }
  if (redraw) RedrawControl(c);
  // Image buttons report at the release; everything else at once, whether
  // it took the press or not.
  if (type != kControlCaptionFrame && type != kControlImageButton) OnCommand(id, kCommandActivated);
  return 0;
}

int WindowBase::OnLButtonUp(int x, int y) {
  button_down_ = 0;
  if (!holding_ || !held_) return 1;
  Control* c = held_;
  if (c->GetType() == kControlSpin || c->GetType() == kControlRepeat) RequestFramesOnInput();
  // The hold is cleared before the control and the command handler run, so a handler that ends or
  // opens a window finds nothing held.
  holding_ = 0;
  held_ = nullptr;
  held_index_ = -1;
  const platform::Point p = ScreenToWindow({x, y});
  const int id = c->GetId(), type = c->GetType();
  int redraw = 0;
  const int inside = c->OnLButtonUp(p.x, p.y, &redraw);
  if (redraw) RedrawControl(c);
  // The close button cancels only when released over itself; a press dragged off it has no effect.
  if (inside && id == 0) {
    Cancel();
  } else if (type == kControlImageButton) {
    OnCommand(id, kCommandActivated);
  }
  return 1;
}

int WindowBase::OnMouseMove(int x, int y) {
  const platform::Point p = ScreenToWindow({x, y});
  int redraw = 0;
  if (holding_ && held_) {
    held_->OnMouseMove(p.x, p.y, &redraw);
    if (redraw) RedrawControl(held_);
    return 1;
  }
  // A press that no control holds blocks hovering until the release. Without a press, only labels
  // are told of moves.
  if (button_down_) return 0;
  const int index = ControlIndexAt(p.x, p.y);
  if (index < 0) return 0;
  Control* c = controls_[index].get();
  if (c->GetType() != kControlLabel) return 0;
  c->OnMouseMove(p.x, p.y, &redraw);
  if (redraw) RedrawControl(c);
  return 1;
}

int WindowBase::OnFrame() {
  if (!button_down_ || !holding_ || !held_) return 0;
  Control* c = held_;
  const int id = c->GetId(), type = c->GetType();
  int redraw = 0;
  const int fired = c->Tick(&redraw);
  if (fired) {
    // A spin button reports its press as activated and its repeats as kCommandSpin, so a handler
    // can tell them apart; a repeat button uses the same code for both. The control is still used
    // after the command, so the handler must not free it.
    if (type == kControlSpin) OnCommand(id, kCommandSpin);
    if (type == kControlRepeat) OnCommand(id, kCommandActivated);
  }
  if (redraw) RedrawControl(c);
  return fired;
}

int WindowBase::OnRButtonDown(int x, int y) {
  // The edges are half open, in screen coordinates: a window at x 164 with width 244 takes 164 to
  // 407.
  if (x >= x_ && x < x_ + w_ && y >= y_ && y < y_ + h_) return Cancel();
  return 0;
}

int WindowBase::OnKeyDown(int key) {
  // Goes straight to EndModal, so an override of Cancel is not asked here, unlike for the close
  // button and the right mouse button.
  if (key == static_cast<int>(platform::keys::kEscape)) {
    EndModal(0);
    return 1;
  }
  return 0;
}

}  // namespace engine
