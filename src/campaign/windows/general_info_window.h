#pragma once

#include <array>
#include <memory>
#include <string>

#include "campaign/world/world.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/ui/list_box.h"
#include "engine/ui/window_base.h"

namespace campaign {

// "양호" from 101 up, "보통" from 61 to 100, "병약" below.
const char* HealthWord(int health);

// What the window writes for a general, masked for one the player has not
// met: "--" for numbers, "----" for words, "현재불명" for the biography.
struct GeneralInfoTexts {
  std::array<std::string, 5> abilities;  // 무력, 지력, 매력, 외교, 충성
  std::array<std::string, 5> condition;  // 건강, 성격, 종족, 병력, 사기
  std::string biography;
};
GeneralInfoTexts DescribeGeneral(const World& world, int g, bool known);

// The special moves as list rows at fixed places; rows that are not
// enabled are neither drawn nor hit.
class SpecialMoveList : public engine::ListBox {
 public:
  int Draw(platform::Surface* surface, platform::Rect* out) override;
  void DrawRow(int index, platform::DrawContext& dc) override;
};

// One general: face, kingdom, post, abilities, condition and special
// moves; a check box shows the biography by growing the window.
class GeneralInfoWindow : public engine::WindowBase {
 public:
  static constexpr int kWidth = 404;
  static constexpr int kHeight = 280;
  static constexpr int kProfileHeight = 382;
  static constexpr int kProfileBoxId = 101;
  static constexpr int kMoveListId = 102;

  explicit GeneralInfoWindow(World& world = TheWorld()) : world_(world) {}
  ~GeneralInfoWindow() override;

  // The opener sets General and OwnerKingdom first. Flag bit 0 centres.
  int OpenGeneralInfo(int flags, int x, int y, Scene* parent);
  void Destroy() override;
  int PaintContents(platform::Surface* surface) override;
  int OnCommand(int id, int code) override;

  int General = 0;
  int OwnerKingdom = 0;
  int Known() const { return known_; }
  int ProfileShown() const { return profile_; }
  const std::array<engine::ListRow, 3>& MoveRows() const { return move_rows_; }

 protected:
  // Shows move's information; the window waits until it is closed.
  virtual void ShowSpecialMove(int move);

 private:
  World& world_;
  int known_ = 0;
  int profile_ = 0;
  std::array<engine::ListRow, 3> move_rows_{};
  engine::SurfacePtr face_, face_frame_;
};

}  // namespace campaign
