#pragma once

#include <array>
#include <memory>

#include "campaign/windows/member_columns.h"
#include "campaign/world/world.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/ui/window_base.h"
#include "platform/text.h"

namespace campaign {

inline constexpr int kCardCount = kMemberSlots;

// Card i's rectangle (window coordinates): the vanguard on the left, the
// standby on the right.
platform::Rect GeneralCardRect(int i);

// The first card under the point that holds a general (0..299) and is
// enabled; -1 for none.
int GeneralCardAt(const std::array<int, kCardCount>& ids, const std::array<int, kCardCount>& enabled, int x, int y);

// The ten member slots of a kingdom as cards; a press on an enabled card
// ends the window with 1 and Chosen set. The opener may clear Enabled
// entries after Create and redraw.
class GeneralSelectWindow : public engine::WindowBase {
 public:
  static constexpr int kWidth = 453;
  static constexpr int kHeight = 292;

  explicit GeneralSelectWindow(World& world = TheWorld()) : world_(world) {}
  ~GeneralSelectWindow() override;

  // Flag bit 0 centres the window; no parent.
  int OpenGeneralSelect(int flags, int x, int y);
  int Create(int x, int y, int w, int h, Scene* parent) override;
  void Destroy() override;
  int PaintContents(platform::Surface* surface) override;
  int OnMouseMove(int x, int y) override;
  int OnLButtonDown(int x, int y) override;

  int Kingdom = 0;
  int Chosen = -1;
  std::array<int, kCardCount> GeneralIds{};
  std::array<int, kCardCount> Enabled{};

 protected:
  virtual void DrawCard(platform::Surface* surface, int i);
  // What a press on card i does (a card is under the point).
  virtual int PressCard(int i);

  World& world_;

 private:
  MemberCardArt art_;
};

}  // namespace campaign
