#pragma once

#include <array>
#include <memory>

#include "engine/picture/bitmap_surface.h"
#include "engine/picture/sprite_sheet.h"
#include "engine/scene/scene.h"
#include "platform/text.h"
#include "readers/event_script.h"

namespace campaign {

// Reads event script n (0..81) or dialogue section n (0..179) of the Data1
// bitmap folder into the table; 0 (count 0) when the file or section is
// missing.
int ReadTextScript(int n, readers::EventLineTable* table);
int ReadBattleEventScript(int n, readers::EventLineTable* table);

inline constexpr int kEventFaceLimit = 20;

// Story pages, one a click: a face at the left or right, a line of text in a
// box, a battle background or an event picture behind. Hands over to its
// successor after the last page, or pops back to the scene it interrupted.
class EventScene : public engine::Scene {
 public:
  EventScene();
  ~EventScene() override;

  int Enter(int mode, void* param) override;
  int Leave(int flag) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonDown(int x, int y) override;

  void NextLine();
  void ShowLine(int i);
  void Draw();

  // Set by the creator before the scene is entered.
  int ScriptNumber = -1;
  int Music = -1;
  int StopMusic = 1;
  int IntroSound = -1;
  int OutroSound = -1;
  engine::Scene* Successor = nullptr;  // owned until handed over
  int SuccessorMode = 0;
  void* SuccessorParam = nullptr;

  const readers::EventLineTable& Lines() const { return *lines_; }
  int CurrentLine() const { return line_; }
  int FacesLoaded() const { return face_count_; }
  bool TextVisible() const { return text_visible_; }
  int PictureShown() const { return picture_number_; }

 private:
  void HandOver();

  std::unique_ptr<readers::EventLineTable> lines_;
  std::array<engine::SurfacePtr, kEventFaceLimit> faces_;
  std::array<int, kEventFaceLimit> face_numbers_{};
  int face_count_ = 0;
  int face_index_ = -1;
  std::unique_ptr<platform::Font> font_;
  std::unique_ptr<engine::SpriteSheet> sheet_;
  engine::SurfacePtr background_, picture_;
  int picture_number_ = -1;
  int line_ = 0;
  bool text_visible_ = true;
};

}  // namespace campaign
