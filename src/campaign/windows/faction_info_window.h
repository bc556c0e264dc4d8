#pragma once

#include <array>
#include <string>
#include <vector>

#include "campaign/world/world.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/ui/window_base.h"

namespace campaign {

// The first three relations of kingdom k in kingdom order, as the faction
// window lists them; none for a destroyed kingdom.
std::vector<std::string> RelationLines(const World& world, int k);

// The slot whose shown face lies under a window point: the front row
// (slots 0..4) and the standby row (5..9) each place their faces from the
// left, skipping slots without one. -1 for none.
int ShownFaceAt(const std::array<int, kMemberSlots>& has_face, int x, int y);

// The numbers of the faction window's state box: soldiers, power, members,
// provinces, vassals.
std::array<int, 5> FactionState(const World& world, int k);

// One kingdom: lord, state, holdings, relations and, behind a check box,
// the arrangement of its members, whose faces open their information.
class FactionInfoWindow : public engine::WindowBase {
 public:
  static constexpr int kWidth = 392;
  static constexpr int kHeight = 262;
  static constexpr int kHiddenHeight = 256;
  static constexpr int kShownHeight = 405;
  static constexpr int kCentredHeight = 397;
  static constexpr int kArrangementBoxId = 101;

  explicit FactionInfoWindow(World& world = TheWorld()) : world_(world) {}
  ~FactionInfoWindow() override;

  // The opener sets Kingdom first. Flag bit 0 centres the window.
  int OpenFactionInfo(int flags, int x, int y, Scene* parent);
  void Destroy() override;
  int PaintContents(platform::Surface* surface) override;
  int OnCommand(int id, int code) override;
  int OnLButtonDown(int x, int y) override;

  int Kingdom = 0;
  int ArrangementShown = 0;
  const std::array<int, kMemberSlots>& MemberNumbers() const { return members_; }
  std::array<int, kMemberSlots> FacesShown() const;

 protected:
  // Shows general g's information; it waits until that is closed.
  virtual void ShowGeneral(int g);

 private:
  void LoadPictures();

  World& world_;
  bool loaded_ = false;
  engine::SurfacePtr lord_face_, face_frame_;
  std::array<engine::SurfacePtr, kMemberSlots> member_faces_;
  std::array<int, kMemberSlots> members_{};
};

}  // namespace campaign
