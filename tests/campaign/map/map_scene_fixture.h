#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "campaign/front/new_game.h"
#include "campaign/map/map_scene.h"
#include "campaign/world/world.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/random.h"
#include "engine/sound/sound_slots.h"
#include "headless_fixture.h"
#include "platform/files.h"

namespace campaign_test {

// A new game for kingdom 0 on a map scene of the test's own, over the media
// generated beside the test program, on the headless clock.
class MapSceneTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    setenv("VARNHOLT_SETTINGS", (platform::ProgramFolder() + "map-scene-test-settings.ini").c_str(), 1);
    ASSERT_TRUE(engine::SetupMediaFoldersIn(platform::ProgramFolder()));
    engine::InitDisplay();
    engine::SoundSwitches = 0;
    engine::StartSoundWithoutWorker(&sys().Audio());
    engine::SetRandomStateForTests(4242);
    campaign::TheWorld() = campaign::World{};
    campaign::InitNewGameState(world);
    campaign::StartNewGame(world, 0, 0);
  }
  void TearDown() override {
    if (scene_) scene_->Leave(0);
    scene_.reset();
    engine::ShutdownSound();
    unsetenv("VARNHOLT_SETTINGS");
    HeadlessTest::TearDown();
  }

  campaign::MapScene& Enter() {
    scene_ = std::make_unique<campaign::MapScene>(world);
    scene_->Enter(engine::kModeCampaign, nullptr);
    return *scene_;
  }
  campaign::MapScene& map() { return *scene_; }

  void Frame(uint32_t ms = 0) {
    sys().Advance(ms);
    scene_->OnFrame();
  }
  void Click(int x, int y) { scene_->OnLButtonDown(x, y), scene_->OnLButtonUp(x, y); }
  // Presses button i of the panel: hovered first, as a click lands only on
  // the hovered button.
  void PressButton(int i) {
    const platform::Rect r = scene_->Buttons.ButtonRects[i];
    // Without the panel's picture there is no button to click.
    if (r.Empty()) {
      scene_->DispatchMapCommand(scene_->Buttons.ButtonCodes[i]);
      return;
    }
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    scene_->OnMouseMove(x, y);
    Click(x, y);
  }
  // The menu's last button, which asks whether the month's actions are
  // over, and its "yes".
  void EndTurn() {
    PressButton(scene_->Buttons.ButtonCount - 1);
    if (scene_->Buttons.ButtonCount == 2 && scene_->Buttons.ButtonCodes[0] == 711) {
      PressButton(0);
      ++end_questions_;
    }
  }
  int Calls(const std::string& name, size_t from = 0) const {
    int n = 0;
    const auto& calls = scene_->StandInCalls();
    for (size_t i = from; i < calls.size(); ++i) n += calls[i] == name;
    return n;
  }

  campaign::World world = campaign::StartWorld();
  std::unique_ptr<campaign::MapScene> scene_;
  int end_questions_ = 0;
};

}  // namespace campaign_test
