/*
 * Asks a yes-or-no question by adding two buttons and a line of text to the message box window.
 * Create prepares the font and buttons before the window draws itself, and OnCommand turns the
 * button ids into Ok or Cancel.
 */
#include "engine/ui/yes_no_box.h"

#include "engine/shell/screen.h"
#include "engine/text/text_helpers.h"
#include "engine/ui/image_button.h"
#include "engine/ui/text_field.h"

namespace engine {

YesNoBox::~YesNoBox() { text_font_.reset(); }

int YesNoBox::Create(int flags, int x, int y, Scene* parent) {
  if (flags & kCentre) {
    x = (ScreenWidth - kWidth) / 2;
    y = (ScreenHeight - kHeight) / 2;
  }
  // Cancels the window's own shift: a wanted place of (200, 100) is passed on as (136, 132) and
  // ends at (200, 100) again.
  if (flags & kExact) {
    x -= 64;
    y += 32;
  }
  text_font_ = MakeDialogFont(16);
  auto* yes = new YesButton();
  yes->Create(kYesId, 58, 43);
  // The window owns a button only once AddControl has taken it.
  if (!AddControl(yes)) delete yes;
  auto* no = new NoButton();
  no->Create(kNoId, 154, 43);
  if (!AddControl(no)) delete no;
  return MessageBoxWindow::Create(x, y, kWidth, kHeight, parent);
}

void YesNoBox::SetText(const char* text) { CopyTextField(text_, sizeof(text_), text); }

void YesNoBox::Destroy() {
  MessageBoxWindow::Destroy();
  text_font_.reset();
}

int YesNoBox::PaintContents(platform::Surface* surface) {
  if (!surface) return 0;
  platform::DrawContext dc(*surface);
  dc.SetFont(text_font_.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(platform::Rgb(255, 255, 255));
  TextOutShadow(dc, 52, 19, text_, -1);
  return 1;
}

int YesNoBox::OnCommand(int id, int code) {
  // Spin repeats and other codes must not answer the question.
  if (code != kCommandActivated) return 0;
  if (id == kYesId) return Ok();
  if (id == kNoId) return Cancel();
  return 0;
}

}  // namespace engine
