#pragma once

// The war's scenes over the media generated beside the test program (or a
// tree of a few of its files), with the scenes they hand over to stood in
// for by probes that keep what they were handed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/records.h"
#include "battle/round/battle_round_scene.h"
#include "battle/war_scenes.h"
#include "campaign/world/world.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/movie/movie_player.h"
#include "engine/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_registry.h"
#include "engine/sound/sound_slots.h"
#include "headless_fixture.h"
#include "platform/files.h"

namespace battle_test {

using battle::WarSceneKind;
using battle::WarStep;

// What a stood-in scene was entered with.
struct Probe {
  int enters = 0;
  int mode = 0;
  WarStep step = {};
  // The value -1 means not entered yet, as a count of slots can't be negative.
  int open_slots = -1, playing_slots = -1;
  std::function<void(const WarStep&)> then;  // runs inside its Enter
};

// Counts the slots that hold a sound, playing or not; a slot of kind -1 is free. Each comparison
// adds 0 or 1.
inline int OpenSlots() {
  int n = 0;
  for (int h = 0; h < engine::kSoundSlotCount; ++h) n += engine::SoundSlotKind(h) != -1;
  return n;
}
inline int PlayingSlots() {
  int n = 0;
  for (int h = 0; h < engine::kSoundSlotCount; ++h) n += engine::SoundIsPlaying(h) != 0;
  return n;
}

// The Probe is the test's own and is only pointed to, so the records can still be read once this
// scene has been replaced.
class ProbeScene : public engine::Scene {
 public:
  explicit ProbeScene(Probe* probe) : probe_(probe) {}
  int Enter(int mode, void* param) override {
    ++probe_->enters;
    probe_->mode = mode;
    // The step is copied because the caller's may be gone after Enter. A null param leaves the
    // earlier step as it was.
    if (param) probe_->step = *static_cast<const WarStep*>(param);
    probe_->open_slots = OpenSlots();
    probe_->playing_slots = PlayingSlots();
    // This runs last: it may change the scene again and open new music, which would spoil the slot
    // counts taken above.
    if (probe_->then) probe_->then(probe_->step);
    return 1;
  }

 private:
  Probe* probe_;
};

class WarTest : public HeadlessTest {
 protected:
  static constexpr int kMine = 0, kTheirs = 1;

  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(engine::SetupMediaFoldersIn(platform::ProgramFolder()));
    Start();
  }
  // The engine over the media folders set up now.
  void Start() {
    engine::InitDisplay();
    engine::SoundSwitches = 0;
    engine::StartSoundWithoutWorker(&sys().Audio());
    engine::InitMoviePlayer();
    // A fixed seed makes the random choices the same in each run.
    engine::SetRandomStateForTests(4242);
    campaign::TheWorld() = campaign::StartWorld();
    campaign::TheWorld().PlayerKingdom = kMine;
    campaign::TheWorld().Handover = {};
    campaign::TheWorld().Handover.tag = campaign::kBattleHandoverTag;
    battle::ClearWarScenes();
    engine::RegisterScene(engine::SceneKind::kBattleRound, [] { return new battle::BattleRoundScene; });
  }
  void TearDown() override {
    // The scenes go first, while the sound and movie they may be using still exist. The folder is
    // removed last, and just when UseTreeOf made one.
    engine::SceneManager::Instance().ResetForTests();
    battle::ClearWarScenes();
    engine::CloseMovie();
    engine::ShutdownSound();
    if (!tree_.empty()) platform::RemoveTree(tree_);
    HeadlessTest::TearDown();
  }

  // A media tree holding only these files of the generated one.
  void UseTreeOf(const std::vector<std::string>& files) {
    // The running scene and the sound are shut down before the folders change under them; Start
    // brings the sound back over the new tree.
    engine::SceneManager::Instance().ResetForTests();
    engine::ShutdownSound();
    tree_ = platform::MakeTempFolder("war-media");
    for (const std::string& f : files) Copy(f, f);
    for (const char* folder : {"Data1/Bitmap1", "Data2/Bitmap2", "Data3/Sound", "Data1/Movie", "History"})
      MakeFolders(tree_ + "/" + folder);
    ASSERT_TRUE(engine::SetupMediaFoldersIn(tree_));
    Start();
  }
  void Copy(const std::string& from, const std::string& to) {
    std::vector<uint8_t> bytes;
    // The two parts are joined without a separator, so ProgramFolder has to end in one, unlike
    // tree_.
    ASSERT_TRUE(platform::ReadWholeFile(platform::ProgramFolder() + platform::ForwardSlashes(from), &bytes)) << from;
    const std::string dst = tree_ + "/" + platform::ForwardSlashes(to);
    MakeFolders(dst.substr(0, dst.rfind('/')));
    ASSERT_TRUE(platform::WriteWholeFile(dst, bytes)) << dst;
  }
  static void MakeFolders(const std::string& path) {
    // Makes the parents before the child: "a/b/c" gives "a", "a/b" and "a/b/c". Starting at 1
    // keeps a leading slash from asking for an empty name.
    for (size_t i = 1; i <= path.size(); ++i)
      if (i == path.size() || path[i] == '/') platform::MakeFolder(path.substr(0, i));
  }

  // Front-line slots 0..4 of kingdom k: general numbers (999 a hole) with
  // their soldiers; the standby slots emptied.
  void Line(int k, std::vector<int> generals, std::vector<int> soldiers) {
    campaign::World& w = campaign::TheWorld();
    campaign::Kingdom& kingdom = w.KingdomTable[k];
    for (int i = 0; i < campaign::kMemberSlots; ++i) kingdom.members[i] = campaign::kNoGeneral;
    // The two lists run in step, so a hole needs an entry in soldiers too, though it isn't read.
    for (size_t i = 0; i < generals.size(); ++i) {
      kingdom.members[i] = static_cast<int16_t>(generals[i]);
      if (generals[i] < campaign::kGeneralCount) {
        w.GeneralTable[generals[i]].soldiers = static_cast<int16_t>(soldiers[i]);
        w.GeneralTable[generals[i]].personality = 6;  // never refuses
      }
    }
    kingdom.lordSlot = 0;
    kingdom.strategistSlot = campaign::kNoSlot;
  }
  // The province fought for: the player's (a defence) or the opponent's.
  int Province(bool defence) {
    campaign::World& w = campaign::TheWorld();
    // Handing the whole map to kingdom 7 first leaves the player province 3 alone and the opponent
    // 4 and 5, so the opponent holds another province besides the one fought for.
    for (int p = 0; p < campaign::kProvinceCount; ++p) w.ProvinceOwners[p] = 7;
    w.ProvinceOwners[3] = kMine;
    w.ProvinceOwners[4] = w.ProvinceOwners[5] = kTheirs;
    w.ProvinceTable[4].terrain = 0;
    return defence ? 3 : 4;
  }
  campaign::WarOpening Opening(int province) {
    campaign::WarOpening o = {};
    o.opponentKingdom = kTheirs;
    o.province = province;
    o.playerKingdom = kMine;
    o.unitsA = campaign::FillBattleArmy(campaign::TheWorld(), kMine);
    o.unitsB = campaign::FillBattleArmy(campaign::TheWorld(), kTheirs);
    // The handover names the same opponent and province as the opening, so that a scene reading
    // either sees one war.
    campaign::TheWorld().Handover.opponentKingdom = kTheirs;
    campaign::TheWorld().Handover.province = province;
    return o;
  }
  battle::BattleRoundScene* EnterRound(campaign::WarOpening opening) {
    if (!engine::ChangeScene(new battle::BattleRoundScene, engine::kModeBattle, &opening)) return nullptr;
    // Gives null when the change fails, and also when another scene is current afterwards.
    return dynamic_cast<battle::BattleRoundScene*>(engine::SceneManager::Instance().Current());
  }
  void StandIn(WarSceneKind kind, Probe* probe) {
    // Each entry builds a new scene on the same probe, so enters adds up over the whole test.
    battle::RegisterWarScene(kind, [probe] { return new ProbeScene(probe); });
  }

  void Click(int x, int y) {
    engine::SceneManager::Instance().Route({platform::MessageKind::kLButtonDown, platform::Ticks(), x, y});
    // Handles what the click deferred before the test looks at the current scene again.
    engine::SceneManager::Instance().CollectDeferred();
  }
  void Move(int x, int y) {
    engine::SceneManager::Instance().Route({platform::MessageKind::kMouseMove, platform::Ticks(), x, y});
  }
  void Key(uint32_t key) {
    engine::SceneManager::Instance().Route({platform::MessageKind::kKeyDown, platform::Ticks(), 0, 0, key});
    engine::SceneManager::Instance().CollectDeferred();
  }
  template <class T>
  T* CurrentAs() {
    return dynamic_cast<T*>(engine::SceneManager::Instance().Current());
  }

  std::string tree_;
};

// Centre of the player's card c and of the retreat button.
inline int CardX(int c) { return 190 + 80 * c; }
// Card 1 is thus clicked at (270, 317), as 190 + 80 * 1 is 270.
inline constexpr int kCardY = 317;
inline constexpr int kRetreatX = 577, kRetreatY = 339;

}  // namespace battle_test
