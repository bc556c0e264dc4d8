#pragma once

// What the siege and the castle assault share: the screen (the battlefield,
// the castle, both sides' plates and the leading general's words), the
// choice buttons, the timing of the steps and the way back to the map.

#include <array>
#include <cstdint>
#include <memory>

#include "battle/records.h"
#include "battle/siege/castle_rules.h"
#include "campaign/world/world.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/picture/sprite_sheet.h"
#include "engine/scene/scene.h"
#include "platform/text.h"

namespace battle {

class CastleScene : public engine::Scene {
 public:
  ~CastleScene() override;

  int Leave(int flag) override;
  int OnKeyDown(int) override { return 0; }

  enum Phase { kChoosing = 0, kRunning = 1, kDecided = 2 };
  int CurrentPhase() const { return phase_; }
  int Choice() const { return choice_; }
  int RoundsLeft() const { return rounds_left_; }
  int StepInterval() const { return step_interval_; }
  const char* Message() const { return message_; }
  const CastleSides& Sides() const { return sides_; }
  // The cell a choice button shows, -1 without the sheet.
  int ButtonCell(int button) const;
  bool ButtonRunning(int button) const;
  enum Sound { kMusicSound, kHeldSound, kLostSound, kStormSound };
  bool Playing(Sound which) const;
  // Whether anything loaded at entry is still held.
  bool HoldsMedia() const;

 protected:
  CastleScene(campaign::World& world, CastleRole role, const char* button_sheet, int buttons, const char* title,
              const char* attackers_label);

  // Reads the war's step and loads the screen; 0 when a sheet cannot be
  // read, with everything released again.
  int Load(void* param);
  // The first picture: fade in, start the music.
  void Show();
  void Draw();
  void Redraw();
  // The choice button under the point, -1 none.
  int ButtonAt(int x, int y) const;
  void ShowCell(int button, int cell);
  void RunButton(int button);
  void StopButton(int button);
  void StepButton(int button);
  // True once per interval: the step that is due now.
  bool StepDue(uint32_t now);
  void StartStorm(int rounds);
  // Every way into the decided phase: the music and the storm's din stop
  // and the jingle of the player's fortune plays.
  void Decide(bool player_won);
  // Writes the outcome and hands over to a new map scene.
  void ReturnToMap(int outcome);
  // An entry that cannot show the screen still ends the war.
  int FailEntry(int outcome);

  campaign::World& world_;
  CastleSides sides_;
  WarStep step_ = {};
  int phase_ = kChoosing;
  int choice_ = 0;
  uint32_t last_step_ = 0, start_ = 0;
  int step_interval_ = 1500;
  int rounds_left_ = 0;
  const char* message_ = "";
  int phrase_row_ = 0;

 private:
  const char* button_sheet_;
  int buttons_;
  const char* title_;
  const char* attackers_label_;
  std::array<std::unique_ptr<engine::SpriteSheet>, 3> sheets_;
  engine::SurfacePtr castle_, field_;
  std::array<engine::SurfacePtr, 3> faces_;
  std::unique_ptr<platform::Font> title_font_, text_font_;
  int music_ = -1, held_sound_ = -1, lost_sound_ = -1, storm_sound_ = -1;
};

}  // namespace battle
