#pragma once

#include <array>
#include <memory>
#include <string>

#include "campaign/map/map_scene.h"
#include "campaign/world/world.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/picture/sprite_sheet.h"
#include "engine/scene/scene.h"
#include "platform/text.h"

namespace campaign {

// One rating 1..5 per province, shown as a strength strip.
extern const int KingdomStrengthRatings[kProvinceCount];

// The top of rating r's strip in the strip picture.
inline int StrengthStripTop(int rating) { return 120 - 24 * rating; }

// Where the province's info panel (229 x 49) stands: by its marker, kept
// inside the screen's right edge.
platform::Point InfoPanelPosition(int province);

// Provinces a new game may begin in: all with "NewGame" above 0, else the
// four of the first lords.
std::array<bool, kProvinceCount> SelectableProvinces(int new_game_value);
int NewGameSetting();  // "NewGame" as a number, 0 when absent

// The province under a point of this scene, whose map lies 58 pixels left of
// the map scene's; -1 for none.
int SelectProvinceAt(int x, int y);

// The row of LordEventTable for the lord of the player's kingdom (member
// slot 0), or null.
const LordEventRow* FindLordEvent(const World& world);

// The lord's voice: "voice\0kk" (variant 0) or "voice\b1kk" (variant 1);
// -1 for another kingdom or variant.
int LoadLordVoice(int kingdom, int variant);

// Menu codes.
inline constexpr int kSelectConfirm = 101, kSelectCancel = 102, kSelectEasy = 103, kSelectHard = 104;

struct SelectMenuItem {
  const char* label;
  int code;
  platform::Rect rect;
};

// The map of the continent: point at a province, pick a kingdom, choose the
// difficulty, confirm.
class KingdomSelectScene : public engine::Scene {
 public:
  KingdomSelectScene();
  ~KingdomSelectScene() override;

  int Enter(int mode, void* param) override;
  int Leave(int flag) override;
  int OnFrame() override;
  int OnMouseMove(int x, int y) override;
  int OnLButtonDown(int x, int y) override;

  void SelectProvince(int s);
  void OpenMenu(int which);  // 0 none, 3 difficulty, 2 confirmation
  void HandleCode(int code);
  void Draw();

  int Selected() const { return selected_; }
  int Difficulty() const { return difficulty_; }
  int MenuItems() const { return menu_count_; }
  int Highlighted() const { return highlighted_; }
  const SelectMenuItem& Item(int i) const { return menu_[i]; }
  bool Selectable(int p) const { return selectable_[p]; }
  // Where the side panel's pieces put things: the first menu item's corner,
  // the text area, the lord's face; from "map\startmenu.apj".
  platform::Point MenuOrigin() const { return menu_origin_; }
  const platform::Rect& TextArea() const { return text_area_; }
  platform::Point FacePosition() const { return face_at_; }
  // The province markers: the selected one runs, the others stand still.
  const engine::SpriteSheet* Markers() const { return markers_.get(); }

 private:
  int MenuItemAt(int x, int y) const;
  void TakeLayout();
  void DrawSelectedProvince(platform::Surface* back);

  World& world_;
  int selected_ = 0;
  std::array<bool, kProvinceCount> selectable_{};
  int difficulty_ = 0;
  int menu_count_ = 0;
  std::array<SelectMenuItem, 3> menu_{};
  int highlighted_ = 0;
  IndexedPicture sea_;
  std::array<platform::ColorRef, 256> base_{}, floor_{};
  engine::SurfacePtr overlay_, face_, strips_;
  std::unique_ptr<engine::SpriteSheet> sheet_, markers_, shapes_;
  engine::SurfacePtr shape_layer_;  // the country shapes over black
  engine::SurfacePtr card_art_;     // program bitmap 128, whose lower band backs the info panel
  std::unique_ptr<platform::Surface> info_;  // that band with the lord's 40-pixel face
  platform::Point menu_origin_{270, 290}, face_at_{10, 346};
  platform::Rect text_area_{140, 392, 626, 456};
  std::unique_ptr<platform::Font> font_, menu_font_;
  engine::SurfacePtr bar_;  // program bitmap 135 under the highlighted item
  int music_ = -1;
  int pulse_level_ = 20, pulse_direction_ = 1;
  uint32_t pulse_tick_ = 0;
};

// StartNewGame as the confirmation runs it: the new game's state, the lord's
// voice, then the lord's opening event before the map, or the map at once.
// The result of the scene change.
int BeginNewGame(World& world, int kingdom, int difficulty);

}  // namespace campaign
