#pragma once

#include <array>
#include <memory>
#include <string>

#include "campaign/save/save_files.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/scene/scene.h"
#include "platform/geometry.h"

namespace readers {
struct SaveImage;
}

namespace campaign {

// The item a point selects: the first rectangle that holds it, else the
// current one (the gaps keep the selection).
int TitleItemAt(const std::array<platform::Rect, 3>& items, int x, int y, int current);

// The title picture with its three items: new game, load, quit.
class TitleScene : public engine::Scene {
 public:
  TitleScene();
  ~TitleScene() override;

  int Enter(int mode, void* param) override;
  int Leave(int flag) override;
  int OnFrame() override { return 0; }
  int OnMouseMove(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnKeyDown(int) override { return 0; }

  void DrawTitle(platform::Surface* target);
  void DrawTitleMenu(platform::Surface* target);
  // The load item: the save window in load mode, then the chosen slot.
  int LoadSavedGame();
  // Loads slot s onto a new map scene; 0, with the title redrawn, when the
  // slot cannot be read or is refused.
  int LoadSlot(int slot, bool hash_variant);

  int Selected() const { return selected_; }
  const std::array<platform::Rect, 3>& Items() const { return items_; }
  int MusicSlot() const { return music_; }

 private:
  engine::SurfacePtr background_, item_on_, item_off_;
  std::array<platform::Rect, 3> items_{};
  int selected_ = 0;
  int music_ = -1;
};

}  // namespace campaign
