#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "campaign/windows/member_columns.h"
#include "campaign/world/world.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/ui/window_base.h"
#include "platform/text.h"

namespace campaign {

// Conscription: the kingdom's ten members with their soldiers; holding the
// left button on a number raises it, the right button lowers it. Every step
// goes straight into the general's record.
class TroopWindow : public engine::WindowBase {
 public:
  static constexpr int kWidth = 453;
  static constexpr int kHeight = 292;
  static constexpr uint32_t kFirstRepeatMs = 500, kRepeatMs = 80;

  explicit TroopWindow(World& world = TheWorld()) : world_(world) {}
  ~TroopWindow() override;

  // Prepares the fields for kingdom k and creates the window centred.
  int OpenTroopWindow(int k);

  int OnFrame() override;
  int OnMouseMove(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int Create(int x, int y, int w, int h, Scene* parent) override;
  void Destroy() override;
  int PaintContents(platform::Surface* surface) override;

  // The rectangle of row i (window coordinates).
  static platform::Rect RowRect(int i);
  // Soldiers the kingdom may still raise; negative above its maximum.
  int Remaining() const;

  int Selected = -1;
  int Kingdom = 0;
  std::array<int, kMemberSlots> Members{};
  std::array<int, kMemberSlots> Enabled{};
  std::array<platform::Rect, kMemberSlots> NumberRects{};
  int LeftHeld = 0, RightHeld = 0;
  int Maximum = 0;
  uint32_t LastStep = 0;
  int FirstStep = 0;

 private:
  void DrawRow(platform::Surface* surface, int i);
  void DrawRemaining(platform::Surface* surface);
  // The enabled row with a general whose number is under the window point.
  int NumberAt(int x, int y) const;
  void Step();
  // A button pressed on row: one step now, the repeats after the first wait.
  void StartHold(int row, int* held);

  World& world_;
  MemberCardArt art_;
};

}  // namespace campaign
