/*
 * Runs picture buttons that show one of four bitmaps by state and post a command when clicked.
 * Create loads the pictures and enters the button in its group, which holds bare pointers and
 * remembers the index of the one hot button. Mouse moves pass the hot state from button to button
 * through the group. A press enters TrackClick, which captures the mouse and handles messages
 * itself until the left button changes.
 */
#include "launcher/bmp_button.h"

#include <algorithm>
#include <cstdio>

#include "launcher/launcher_dib.h"
#include "platform/files.h"
#include "platform/text.h"

namespace launcher {
namespace {

constexpr const char* kCannotOpenFormat = "ボタン用ビットマップファイルがオープンできません '%s'";
constexpr const char* kNoBitmap = "ボタン用ビットマップが作成できませんでした。\n起動を中止します";
constexpr platform::ColorRef kFace = platform::Rgb(192, 192, 192);

bool IsMouseMessage(platform::MessageKind k) {
  using platform::MessageKind;
  return k == MessageKind::kMouseMove || k == MessageKind::kLButtonDown || k == MessageKind::kLButtonUp ||
         k == MessageKind::kLButtonDblClk || k == MessageKind::kRButtonDown || k == MessageKind::kRButtonUp ||
         k == MessageKind::kRButtonDblClk;
}

}  // namespace

BmpButton::BmpButton(WindowHost& host, BmpButtonGroup& group, const platform::Rect& rect)
    : ChildWindow(host, rect), group_(group) {}

// The group does not own its buttons, so each takes itself out before its memory goes.
BmpButton::~BmpButton() { Detach(); }

void BmpButton::Detach() { group_.Remove(this); }

std::unique_ptr<BmpButton> BmpButton::Create(WindowHost& host, BmpButtonGroup& group, const BmpBtnCreateParams& params,
                                             const std::vector<platform::ColorRef>* palette,
                                             const std::function<void(const std::string&)>& show_error) {
  std::unique_ptr<BmpButton> b(new BmpButton(host, group, params.rect));
  b->id_ = params.command_id;
  b->index_ = params.index;
  b->act_ = params.act;
  b->folder_ = params.folder;
  b->sound_ = params.sound;
  b->state_ = params.enabled ? kBmpNormal : kBmpDisabled;
  for (int k = 0; k < 4; ++k) {
    Slot& slot = b->slots_[k];
    slot.name = params.images[k];
    // The first picture is read even when its name is empty; the other three are optional.
    if (k > 0 && slot.name.empty()) continue;
    const DibRead read = ReadLauncherDib(ResolveInLauncherFolder(params.folder, slot.name));
    if (read.result == DibRead::kCannotOpen) {
      std::vector<char> text(slot.name.size() + 128);
      std::snprintf(text.data(), text.size(), kCannotOpenFormat, platform::ForwardSlashes(slot.name).c_str());
      show_error(text.data());
      return nullptr;
    }
    if (read.result != DibRead::kRead) continue;  // no DIB: the slot stays without a picture
    slot.dib = std::make_shared<readers::PackedDib>(*read.dib);
    slot.bitmap = LauncherDibToBitmap(*slot.dib, palette);
    if (!slot.bitmap) {
      show_error(kNoBitmap);
      return nullptr;
    }
  }
  // Only slots without a name borrow the first picture: with the names a, none, b, none, slots 1
  // and 3 share a. A named slot whose file held no DIB stays empty and is painted as the plain
  // face.
  for (int k = 1; k < 4; ++k)
    if (b->slots_[k].name.empty()) {
      b->slots_[k].bitmap = b->slots_[0].bitmap;
      b->slots_[k].dib = b->slots_[0].dib;
    }
  // Entered last, so a button that failed to load is never in the group.
  group.Add(b.get());
  return b;
}

void BmpButton::SetState(uint8_t state) {
  state_ = state;
  host_.RepaintNow();
}

const platform::Surface* BmpButton::Picture(uint8_t state) const {
  return state < 4 ? slots_[state].bitmap.get() : nullptr;
}

void BmpButton::Paint(platform::Surface& target, platform::Point origin) {
  const platform::Rect r = rect_.Offset(origin.x, origin.y);
  platform::DrawContext(target).FillRect(r, kFace);
  const platform::Surface* picture = Picture(state_);
  // The copy needs matching pixel formats; otherwise only the grey face is shown.
  if (!picture || !(picture->Format() == target.Format())) return;
  // The picture is cut, not stretched: 100 x 30 in a button of 80 x 40 shows 80 x 30, with the
  // face below it.
  const platform::Rect src{0, 0, std::min(picture->Width(), r.Width()), std::min(picture->Height(), r.Height())};
  if (!src.Empty()) platform::Blit(target, r.left, r.top, *picture, src);
}

void BmpButton::OnMouseMove(platform::Point) {
  const int i = group_.BmpBtnIndexFromWindow(this);
  // Moves over the button that is already hot end here, so they cause no repaint.
  if (i == group_.HotIndex() || state_ == kBmpDisabled || !host_.IsActive()) return;
  // This call also makes the old button's index the hot one, so SetHotIndex must follow it. With 2
  // hot and the pointer on 5, button 2 turns normal and then 5 becomes hot.
  group_.SetBmpBtnState(group_.HotIndex(), kBmpNormal);
  state_ = kBmpHot;
  group_.SetHotIndex(static_cast<uint8_t>(i));
  host_.RepaintNow();
}

void BmpButton::OnLButtonDown(platform::Point) { TrackClick(); }

void BmpButton::TrackClick() {
  if (state_ == kBmpDisabled || act_ == 3) return;
  state_ = kBmpPressed;
  group_.SetHotIndex(static_cast<uint8_t>(index_));
  host_.RepaintNow();
  if (!sound_.empty()) host_.PlaySoundToEnd(sound_);

  host_.SetCapture(this);
  bool inside = true;
  bool ending = false;
  platform::Message m;
  for (;;) {
    if (!host_.WaitMessage(&m)) {
      ending = true;
      break;
    }
    using platform::MessageKind;
    // A second press ends the wait as well as a release, so a missed release cannot keep the loop
    // going.
    if (m.kind == MessageKind::kLButtonUp || m.kind == MessageKind::kLButtonDown ||
        m.kind == MessageKind::kLButtonDblClk)
      break;
    if (m.kind == MessageKind::kMouseMove) {
      group_.SetHotIndex(BmpButtonGroup::kNoHot);
      const bool now = rect_.Contains(m.x, m.y);
      // Repaints only when the pointer crosses the edge, not at every move.
      if (now != inside) {
        inside = now;
        state_ = inside ? kBmpPressed : kBmpNormal;
        host_.RepaintNow();
      }
      continue;
    }
    // Other mouse messages are dropped so that no other control reacts during the press; the
    // remaining kinds are dispatched to keep the window working.
    if (IsMouseMessage(m.kind)) continue;
    host_.DispatchMessage(m);
  }
  host_.ReleaseCapture();
  // Releasing outside gives up the click, and so does a failed wait; neither posts the command.
  if (inside && !ending) {
    // Shown hot, so it is also the hot one: the next move off it clears it.
    state_ = kBmpHot;
    group_.SetHotIndex(static_cast<uint8_t>(index_));
    host_.PostCommand(id_);
  }
  host_.RepaintNow();
}

void BmpButtonGroup::Remove(BmpButton* button) {
  // Clearing the hot index keeps it from naming a button that has left.
  if (button && button->Index() == hot_) hot_ = kNoHot;
  buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), button), buttons_.end());
}

BmpButton* BmpButtonGroup::Find(int i) const {
  for (BmpButton* b : buttons_)
    if (b->Index() == i) return b;
  return nullptr;
}

// Makes the button hot whatever the state is, even normal; a caller that wants another hot index
// sets it afterwards.
void BmpButtonGroup::SetBmpBtnState(int i, uint8_t state) {
  if (i == kNoHot) return;
  hot_ = static_cast<uint8_t>(i);
  if (BmpButton* b = Find(i)) b->SetState(state);
}

void BmpButtonGroup::SetAllBmpBtnStates(uint8_t state) {
  for (BmpButton* b : buttons_) b->SetState(state);
  // Set once at the end, since SetState on a button does not touch the hot index.
  hot_ = kNoHot;
}

void BmpButtonGroup::ClearHotBmpBtn() {
  if (hot_ == kNoHot) return;
  if (BmpButton* b = Find(hot_)) b->SetState(kBmpNormal);
  hot_ = kNoHot;
}

int BmpButtonGroup::BmpBtnIndexFromWindow(const ChildWindow* window) const {
  for (BmpButton* b : buttons_)
    if (b == window) return b->Index();
  return kNoHot;
}

// An index that is not in the group reads as state 0.
uint8_t BmpButtonGroup::GetBmpBtnState(int i) const {
  const BmpButton* b = Find(i);
  return b ? b->State() : 0;
}

}  // namespace launcher
