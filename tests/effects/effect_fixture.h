#pragma once

// A field battle laid out as the effects find it when a stage starts: both
// armies deployed in full rows, the camera, the view and the row lines set,
// the generated media and the sound slots ready, on the headless clock.
// Nothing of the battle's own media is loaded.

#include <gtest/gtest.h>

#include "battle/field/battle_scene.h"
#include "effects/effect_table.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/sound/sound_slots.h"
#include "field_fixture.h"
#include "platform/files.h"
#include "platform/system.h"

namespace effects_test {

class EffectTest : public battle_test::FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    ASSERT_TRUE(engine::SetupMediaFoldersIn(platform::ProgramFolder()));
    engine::InitDisplay();
    engine::SoundSwitches = 0;
    engine::StartSoundWithoutWorker(&sys().Audio());
    int sum = 0;
    for (int r = 0; r < battle::kDepthRows; ++r) {
      sum += r;
      scene->rowY[r] = sum * 160 / 435;
    }
    const int rect[4] = {18, 80, 625, 426};
    for (int k = 0; k < 4; ++k) scene->view.viewRect[k] = rect[k];
    scene->clipRect = {18, 80, 625, 426};
    scene->view.cameraX = 0;
  }
  void TearDown() override {
    engine::SoundCloseAll();
    FieldTest::TearDown();
  }

  // Fills rows [first, last] of a side (0 army A, 1 army B) with standing
  // soldiers, columns spaced by 20 from x0 away from the enemy.
  void FillRows(int side, int first = 0, int last = battle::kDepthRows - 1, int columns = battle::kRowPlaces,
                int x0 = 0) {
    for (int r = first; r <= last; ++r)
      for (int c = 0; c < columns; ++c)
        Put(side, r, c, side == 0 ? x0 + 20 * c : x0 - 20 * c, battle::kSoldierStanding);
  }

  // The stage's choice of army: the move acts on army B (the opponent's)
  // unless onPlayer.
  void Affect(bool onPlayer) { scene->affectedSide = onPlayer ? scene->playerKingdom : scene->opponentKingdom; }

  // Advances the headless clock.
  void Wait(uint32_t ms) { sys().SetTicks(sys().Ticks() + ms); }

  // Drives an effect as the stage does, one 25 ms frame at a time, until
  // Tick says it ended or frames run out; the number of frames it ran, or -1
  // when it was still running. Release is called once at the end either way.
  int RunToEnd(battle::SpecialMoveEffect* effect, int max_frames = 4000) {
    platform::Surface* back = engine::BackBuffer();
    for (int f = 1; f <= max_frames; ++f) {
      for (int r = 0; r < battle::kDepthRows; ++r) {
        effect->DrawRow(back, r);
        effect->ApplyRow(r, scene.get());
      }
      const int running = effect->Tick();
      Wait(25);
      if (!running) {
        effect->Release();
        return f;
      }
    }
    effect->Release();
    return -1;
  }

  // Soldiers of a side in a state.
  int CountState(int side, int state) const {
    int n = 0;
    for (auto& row : side == 0 ? scene->soldiersA : scene->soldiersB)
      for (const battle::Soldier& s : row) n += s.state == state;
    return n;
  }
};

}  // namespace effects_test
