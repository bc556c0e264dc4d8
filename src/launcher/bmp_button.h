#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "launcher/child_window.h"
#include "launcher/launch_config.h"
#include "readers/dib.h"

namespace launcher {

class BmpButtonGroup;

// States of a bitmap button; each is also the number of its picture.
enum BmpBtnState : uint8_t {
  kBmpNormal = 0,
  kBmpPressed = 1,
  kBmpHot = 2,
  kBmpDisabled = 3,
};

struct BmpBtnCreateParams {
  platform::Rect rect;
  LauncherFolder folder;
  std::string images[4];  // normal, pressed, hot, disabled
  std::string sound;
  int enabled = 1;
  int command_id = 0;
  int index = 0;
  uint8_t act = 0;
};

// A button shown as one of four pictures by its state. It tracks the mouse
// itself while it is held down and sends its command when released over
// itself; it never reacts with "Act" 3 or while disabled.
class BmpButton : public ChildWindow {
 public:
  // Null when a picture file cannot be opened or gives no bitmap; the
  // message has then been shown.
  static std::unique_ptr<BmpButton> Create(WindowHost& host, BmpButtonGroup& group, const BmpBtnCreateParams& params,
                                           const std::vector<platform::ColorRef>* palette,
                                           const std::function<void(const std::string&)>& show_error);
  ~BmpButton() override;

  int Index() const { return index_; }
  uint8_t State() const { return state_; }
  // Sets the state and shows it at once.
  void SetState(uint8_t state);
  // The picture shown in a state; null when its file was no DIB.
  const platform::Surface* Picture(uint8_t state) const;

  void Detach() override;
  void Paint(platform::Surface& target, platform::Point origin) override;
  void OnMouseMove(platform::Point p) override;
  void OnLButtonDown(platform::Point p) override;

 private:
  BmpButton(WindowHost& host, BmpButtonGroup& group, const platform::Rect& rect);
  void TrackClick();

  struct Slot {
    std::string name;
    std::shared_ptr<platform::Surface> bitmap;  // shared by the slots that show picture 0
    std::shared_ptr<readers::PackedDib> dib;
  };

  BmpButtonGroup& group_;
  int id_ = 0;
  int index_ = 0;
  uint8_t state_ = kBmpNormal;
  uint8_t act_ = 0;
  std::string sound_;
  LauncherFolder folder_;
  Slot slots_[4];
};

// The launcher's bitmap buttons by index and the one shown hot.
class BmpButtonGroup {
 public:
  static constexpr uint8_t kNoHot = 255;

  void Add(BmpButton* button) { buttons_.push_back(button); }
  void Remove(BmpButton* button);

  uint8_t HotIndex() const { return hot_; }
  void SetHotIndex(uint8_t i) { hot_ = i; }

  // Nothing for kNoHot; else the button's state, which also becomes the hot
  // one, shown at once.
  void SetBmpBtnState(int i, uint8_t state);
  // Every button gets the state; none is hot afterwards.
  void SetAllBmpBtnStates(uint8_t state);
  // The hot button, if any, goes back to normal.
  void ClearHotBmpBtn();
  // kNoHot when the window is not a bitmap button of the group.
  int BmpBtnIndexFromWindow(const ChildWindow* window) const;
  // 0 when there is no such button.
  uint8_t GetBmpBtnState(int i) const;
  BmpButton* Find(int i) const;

 private:
  std::vector<BmpButton*> buttons_;
  uint8_t hot_ = kNoHot;
};

}  // namespace launcher
