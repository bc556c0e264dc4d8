/*
 * Builds a window of fixed size whose border comes from its own picture. CreateSurfaces makes the
 * base surfaces and loads the picture, and DrawFrame then needs all three.
 */
#include "engine/ui/message_box_window.h"

#include <algorithm>

#include "engine/media/media_folders.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/ui/dialog_skin.h"

namespace engine {

MessageBoxWindow::~MessageBoxWindow() { box_frame_.reset(); }

int MessageBoxWindow::CreateSurfaces(int x, int y, int w, int h) {
  if (!WindowBase::CreateSurfaces(x, y, w, h)) return 0;
  // The picture survives repeated calls; after Destroy it is read again.
  if (!box_frame_) {
    box_frame_ = LoadBitmapSurface(PathPrintf("%sMap\\Dialog\\d4.BMP", Media().Data1Bitmap.c_str()));
    if (!box_frame_) return 0;
    SetSurfaceColorKey(box_frame_.get(), kDialogKeyColor);
  }
  return 1;
}

int MessageBoxWindow::DrawFrame() {
  if (!box_frame_ || !frame_ || !content_) return 0;
  // Clamped to the picture, so a box larger than it gets just the part that exists.
  const platform::Rect part = platform::MakeRect(0, 0, std::min(w_, box_frame_->Width()),
                                                 std::min(h_, box_frame_->Height()));
  platform::Blit(*frame_, 0, 0, *box_frame_, part, platform::kBlitColorKey);
  // The content starts as a copy of the finished frame, so the frame has to be drawn first.
  platform::Blit(*content_, 0, 0, *frame_, frame_->Bounds());
  return 1;
}

int MessageBoxWindow::CreateParts() {
  SetCaptionFont(MakeDialogFont(16));
  return 1;
}

int MessageBoxWindow::Create(int x, int y, int w, int h, Scene* parent) {
  (void)w;
  (void)h;
  return WindowBase::Create(x, y, kWidth, kHeight, parent);
}

void MessageBoxWindow::Destroy() {
  WindowBase::Destroy();
  box_frame_.reset();
}

}  // namespace engine
