#pragma once

#include <memory>

#include "battle/records.h"
#include "battle/talk/battle_talk_script.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/scene/scene.h"
#include "platform/text.h"

namespace battle {

// The two generals of a round face each other and exchange their lines, a
// click or a key a line; then the battle movie. Entered with a WarStep
// (mode 4). The music it is handed plays on: the movie scene closes it.
class BattleTalkScene : public engine::Scene {
 public:
  BattleTalkScene();

  int Enter(int mode, void* param) override;
  int Leave(int flag) override;
  int OnFrame() override { return 1; }
  int OnLButtonDown(int x, int y) override;
  int OnKeyDown(int key) override;

  void ReadBattleTalk(int a, int b);
  void Draw(platform::Surface* surface, int full);
  void SlideIn();
  void SlideOut();

  BattleSetup setup = {};
  BattleArmy unitsA = {}, unitsB = {};
  int rivalPairIndex = -1;
  int pageIndex = -1;
  int musicSlot = -1;
  TalkLines lines;

  int HeldResources() const;

 private:
  void RunSlide(bool in);

  std::unique_ptr<platform::Font> text_font_;
  engine::SurfacePtr background_, face_a_, face_b_, face_leader_, frame_;
};

}  // namespace battle
