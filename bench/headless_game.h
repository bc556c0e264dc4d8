#pragma once

// The benchmarks' game: the headless backend, settings of their own, the
// media generated beside the benchmarks, a display and silent sound, and a
// new game for kingdom 0. FieldBench adds a field battle between the first
// armies of kingdoms 0 and 1.

#include <cstdlib>
#include <memory>

#include "battle/field/battle_scene.h"
#include "battle/frame_gate.h"
#include "campaign/front/new_game.h"
#include "campaign/world/world.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/random.h"
#include "engine/sound/sound_slots.h"
#include "platform/files.h"
#include "platform/headless/headless_system.h"

class HeadlessGame {
 public:
  HeadlessGame() {
    auto sys = std::make_unique<platform::HeadlessSystem>();
    sys_ = sys.get();
    platform::Install(std::move(sys));
    setenv("VARNHOLT_SETTINGS", (platform::ProgramFolder() + "bench-settings.ini").c_str(), 1);
    ready_ = engine::SetupMediaFoldersIn(platform::ProgramFolder()) && engine::InitDisplay();
    engine::StartSound(nullptr);
    campaign::InitNewGameState(world_);
    campaign::StartNewGame(world_, 0, 0);
  }
  ~HeadlessGame() {
    engine::ShutdownSound();
    engine::ReleaseDisplay();
    platform::Install(nullptr);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  bool Ready() const { return ready_; }
  campaign::World& world() { return world_; }
  platform::HeadlessSystem& sys() { return *sys_; }

 private:
  platform::HeadlessSystem* sys_ = nullptr;
  bool ready_ = false;
  campaign::World world_ = campaign::StartWorld();
};

class FieldBench : public HeadlessGame {
 public:
  explicit FieldBench(int weather) {
    step_.unitsA = campaign::FillBattleArmy(world(), 0);
    step_.unitsB = campaign::FillBattleArmy(world(), 1);
    step_.setup = {step_.unitsB.units[0].general, 1, 0, step_.unitsA.units[0].general, 0,
                   step_.unitsA.units[0].general, weather};
    step_.rivalPair = step_.musicSlot = -1;
  }
  ~FieldBench() { scene_.reset(); }

  // A new battle in formations fa and fb; soldiersA and soldiersB, when not
  // negative, replace the generals' soldiers first.
  battle::BattleScene& Enter(int soldiersA, int soldiersB, int fa, int fb) {
    if (scene_) scene_->Leave(0);
    scene_ = std::make_unique<battle::BattleScene>();
    scene_->SetWorld(&world());
    if (soldiersA >= 0) world().GeneralTable[step_.setup.playerGeneral].soldiers = static_cast<int16_t>(soldiersA);
    if (soldiersB >= 0) world().GeneralTable[step_.setup.opponentGeneral].soldiers = static_cast<int16_t>(soldiersB);
    step_.formationA = fa;
    step_.formationB = fb;
    engine::SetRandomStateForTests(31337);
    battle::ResetBattleFrameGate();
    scene_->Enter(engine::kModeBattle, &step_);
    return *scene_;
  }

 private:
  battle::WarStep step_ = {};
  std::unique_ptr<battle::BattleScene> scene_;
};
