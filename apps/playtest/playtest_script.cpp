#include "playtest_script.h"

#include "battle_stand_in.h"
#include "golden_image.h"
#include "prepared_worlds.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/movie/battle_movie_scene.h"
#include "battle/records.h"
#include "battle/round/battle_round_scene.h"
#include "battle/talk/battle_talk_scene.h"
#include "battle/siege/assault_scene.h"
#include "battle/siege/siege_scene.h"
#include "battle/war_scenes.h"
#include "battle/field/battle_scene.h"
#include "battle/formation/formation_scene.h"
#include "campaign/front/ending_movie_scene.h"
#include "campaign/front/event_scene.h"
#include "campaign/front/kingdom_select_scene.h"
#include "campaign/front/new_game.h"
#include "campaign/front/opening_movie_scene.h"
#include "campaign/front/title_scene.h"
#include "campaign/map/map_scene.h"
#include "campaign/save/save_codec.h"
#include "campaign/save/save_files.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/world.h"
#include "engine/display/display.h"
#include "engine/sound/sound_slots.h"
#include "engine/media/media_folders.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/random.h"
#include "engine/picture/sprite_sheet.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_registry.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/yes_no_box.h"
#include "platform/clocked_audio_device.h"
#include "platform/files.h"
#include "platform/image_file.h"
#include "scene_wiring.h"

namespace {

using platform::HeadlessSystem;
using platform::MessageKind;

// Stands under a question when no scene of the game is current; it leaves
// the back buffer as it is.
class Backdrop : public engine::Scene {};

// Stands in for the field battle: the round's general of the losing side
// is routed, and the round screen comes back.
class FieldBattleStandIn : public engine::Scene {
 public:
  explicit FieldBattleStandIn(bool won) : won_(won) {}
  int Enter(int, void* param) override {
    if (!param) return 0;
    const auto& step = *static_cast<const battle::WarStep*>(param);
    campaign::WarOpening opening = battle::OpeningOf(step);
    const campaign::World& w = campaign::TheWorld();
    const int kingdom = won_ ? step.setup.opponentKingdom : step.setup.playerKingdom;
    const int general = won_ ? step.setup.opponentGeneral : step.setup.playerGeneral;
    campaign::BattleArmy& army = won_ ? opening.unitsB : opening.unitsA;
    if (const campaign::Kingdom* k = campaign::FindKingdom(w, kingdom))
      for (int u = 0; u < campaign::kArmyUnits; ++u)
        if (k->members[u] == general) army.units[u].able = 0;
    return engine::ChangeScene(engine::CreateScene(engine::SceneKind::kBattleRound), engine::kModeBattle, &opening);
  }

 private:
  bool won_;
};

// A new game whose calendar starts at a later month of the first year, so
// that a script reaches that month's commands at once.
class MonthShortcut : public engine::Scene {
 public:
  MonthShortcut(int kingdom, int difficulty, int month) : kingdom_(kingdom), difficulty_(difficulty), month_(month) {}
  int Enter(int, void*) override {
    Leave(0);
    campaign::World& world = campaign::TheWorld();
    campaign::InitNewGameState(world);
    campaign::StartNewGame(world, kingdom_, difficulty_);
    world.CurrentMonth = month_;
    return engine::ChangeScene(new campaign::MapScene(world), engine::kModeCampaign, nullptr);
  }

 private:
  int kingdom_, difficulty_, month_;
};

class Runner {
 public:
  Runner(const PlaytestOptions& options, std::ostream& out, std::ostream& err, HeadlessSystem& sys)
      : options_(options), out_(out), err_(err), sys_(sys) {}

  int Run(std::istream& script) {
    std::string line;
    while (std::getline(script, line)) lines_.push_back(line);
    // What must be set before the game starts.
    for (; next_ < lines_.size(); ++next_) {
      std::istringstream in(lines_[next_]);
      std::string cmd;
      if (!(in >> cmd) || cmd[0] == '#') continue;
      if (cmd == "desktop") {
        int w, h, bpp;
        if (!(in >> w >> h >> bpp)) {
          Bad(next_);
          return failed_;
        }
        sys_.SetDesktop({w, h, bpp});
      } else if (cmd == "answer") {
        if (!Answer(in)) {
          Bad(next_);
          return failed_;
        }
      } else if (cmd == "newgame") {
        if (!NewGame(in)) {
          Bad(next_);
          return failed_;
        }
      } else if (cmd == "field") {
        // field A B PROVINCE [FORMATION_A FORMATION_B WEATHER [MOVE_A MOVE_B]]
        int a, b, province, fa = 0, fb = 0, weather = 0, ma = 0, mb = 0;
        if (!(in >> a >> b >> province) || a < 0 || a >= campaign::kKingdomCount || b < 0 ||
            b >= campaign::kKingdomCount) {
          Bad(next_);
          return failed_;
        }
        if (in >> fa) in >> fb >> weather;
        if (in >> ma) in >> mb;
        RegisterFieldBattleShortcut(a, b, province, fa, fb, weather, ma, mb);
      } else if (cmd == "ending") {
        int won;
        if (!(in >> won) || (won != 0 && won != 1)) {
          Bad(next_);
          return failed_;
        }
        engine::RegisterScene(engine::SceneKind::kOpeningMovie, [won] {
          auto* ending = new campaign::EndingMovieScene;
          ending->Won = won;
          return ending;
        });
      } else if (cmd == "fieldbattle") {
        std::string result;
        if (!(in >> result) || (result != "won" && result != "lost")) {
          Bad(next_);
          return failed_;
        }
        const bool won = result == "won";
        battle::RegisterWarScene(battle::WarSceneKind::kFieldBattle, [won] { return new FieldBattleStandIn(won); });
      } else if (cmd == "story") {
        // The game starts on a story event; after its last page an empty
        // scene stands.
        int number;
        if (!(in >> number)) {
          Bad(next_);
          return failed_;
        }
        engine::RegisterScene(engine::SceneKind::kOpeningMovie, [number] {
          auto* event = new campaign::EventScene;
          event->ScriptNumber = number;
          event->Successor = new engine::Scene;
          event->SuccessorMode = engine::kModeCampaign;
          return event;
        });
      } else if (cmd == "prepare") {
        std::string name;
        int slot;
        if (!(in >> name >> slot) || !IsPreparedWorld(name) || slot < 0 || slot >= campaign::kSaveSlots) {
          Bad(next_);
          return failed_;
        }
        prepared_.push_back({name, slot});
      } else if (cmd == "noscene") {
        // A first scene that shows and plays nothing, for screens of the
        // engine alone.
        engine::RegisterScene(engine::SceneKind::kOpeningMovie, [] { return new engine::Scene; });
      } else {
        break;
      }
    }
    // The sounds keep the script's clock: the game starts no sound worker,
    // and the idle passes refill and end the sounds at the worker's pace in
    // game time, so that a sound ends at the same moment on every run.
    struct WorkerOff {
      WorkerOff() { engine::SetSoundWorkerWanted(false); }
      ~WorkerOff() { engine::SetSoundWorkerWanted(true); }
    } worker_off;
    const engine::StartResult r = engine::StartGame();
    ReportBoxes();
    if (r != engine::kStarted) {
      err_ << "the game did not start (" << static_cast<int>(r) << ")\n";
      return 1;
    }
    // The save folder is known once the game has started.
    for (const auto& [name, slot] : prepared_) {
      if (!WritePreparedWorld(name, slot)) {
        err_ << "the prepared world " << name << " could not be written into slot " << slot << "\n";
        for (const auto& prepared : prepared_) RemovePreparedSlot(prepared.second);
        engine::StopGame();
        return 2;
      }
    }
    last_refill_ = sys_.Ticks();
    sys_.SetIdleHook([this] { Step(); });
    engine::RunMainLoop();
    sys_.SetIdleHook(nullptr);
    if (!options_.last_screen.empty() && !platform::SaveSurfaceImage(sys_.Screen(), options_.last_screen))
      err_ << "cannot write " << options_.last_screen << "\n";
    for (const auto& prepared : prepared_) RemovePreparedSlot(prepared.second);
    engine::StopGame();
    out_ << "ended\n";
    ReportBoxes();
    if (!failed_ && differed_) return kScreenDiffered;
    return failed_;
  }

 private:
  // One piece of the script: a millisecond of a wait, or one command.
  void Step() {
    ReportBoxes();
    if (sys_.Ticks() - last_refill_ >= engine::kSoundWorkerIntervalMs) {
      last_refill_ = sys_.Ticks();
      engine::SoundWorkerPass();
    }
    if (stopping_) return;
    if (waiting_) {
      // The game's own waits move the clock too: a wait lasts its
      // milliseconds of game time however the passes between fall.
      if (static_cast<int32_t>(sys_.Ticks() - wait_until_) < 0) {
        sys_.Advance(1);
        return;
      }
      waiting_ = false;
    }
    while (next_ < lines_.size()) {
      const size_t number = next_++;
      if (Execute(lines_[number])) return;
      if (failed_) break;
    }
    Stop();
  }

  // Asks the game to close; it ends when its loop meets the quit message.
  void Stop() {
    if (stopping_) return;
    stopping_ = true;
    sys_.PostMessage({MessageKind::kClose, 0});
  }

  // Runs one line. True when the command has taken its turn (the game should
  // run before the next line), false to go straight on.
  bool Execute(const std::string& line) {
    std::istringstream in(line);
    std::string cmd;
    if (!(in >> cmd) || cmd[0] == '#') return false;
    if (cmd == "wait") {
      long ms;
      if (!(in >> ms) || ms < 0) return Bad(next_ - 1);
      waiting_ = true;
      wait_until_ = sys_.Ticks() + static_cast<uint32_t>(ms);
      return true;
    }
    if (cmd == "move" || cmd == "click" || cmd == "rclick" || cmd == "dblclick") {
      int x, y;
      if (!(in >> x >> y)) return Bad(next_ - 1);
      Queue(MessageKind::kMouseMove, x, y);
      if (cmd == "click" || cmd == "dblclick") {
        Queue(MessageKind::kLButtonDown, x, y);
        Queue(MessageKind::kLButtonUp, x, y);
      }
      if (cmd == "dblclick") {
        Queue(MessageKind::kLButtonDblClk, x, y);
        Queue(MessageKind::kLButtonUp, x, y);
      }
      if (cmd == "rclick") {
        Queue(MessageKind::kRButtonDown, x, y);
        Queue(MessageKind::kRButtonUp, x, y);
      }
      return true;
    }
    if (cmd == "key") {
      std::string name;
      if (!(in >> name)) return Bad(next_ - 1);
      const uint32_t code = KeyCode(name);
      if (!code) return Bad(next_ - 1);
      sys_.QueueInput({MessageKind::kKeyDown, 0, 0, 0, code});
      return true;
    }
    if (cmd == "answer") {
      if (!Answer(in)) Bad(next_ - 1);
      return false;
    }
    if (cmd == "snap") {
      std::string file;
      if (!(in >> file)) return Bad(next_ - 1);
      if (!platform::SaveSurfaceImage(sys_.Screen(), file)) {
        err_ << "line " << next_ << ": cannot write " << file << "\n";
        failed_ = 2;
        return false;
      }
      out_ << "snap " << file << "\n";
      return false;
    }
    if (cmd == "expect") {
      std::string name;
      if (!(in >> name) || name.find('/') != std::string::npos) return Bad(next_ - 1);
      Expect(name);
      return false;
    }
    if (cmd == "picture") {
      std::string path;
      int x, y;
      if (!(in >> path >> x >> y)) return Bad(next_ - 1);
      if (!DrawPicture(path, x, y)) out_ << "no picture " << path << "\n";
      return false;
    }
    if (cmd == "sheet") {
      std::string path;
      long ms;
      if (!(in >> path >> ms) || ms < 0) return Bad(next_ - 1);
      if (!DrawSheet(path, ms)) out_ << "no sheet " << path << "\n";
      return false;
    }
    if (cmd == "ask") {
      std::string text;
      std::getline(in >> std::ws, text);
      Ask(text);
      return false;
    }
    if (cmd == "sound") {
      ReportSound();
      return false;
    }
    if (cmd == "quit") {
      next_ = lines_.size();
      Stop();
      return true;
    }
    if (cmd == "castle") {
      if (!EnterCastle(in)) return Bad(next_ - 1);
      return true;
    }
    if (cmd == "handover") {
      out_ << "handover outcome=" << campaign::TheWorld().Handover.outcome << "\n";
      return false;
    }
    if (cmd == "battle") {
      int outcome;
      if (!(in >> outcome)) {
        ReportBattle();
        return false;
      }
      if (outcome < 0 || outcome > 6) return Bad(next_ - 1);
      RegisterBattleStandIn(outcome);
      return false;
    }
    if (cmd == "state") {
      ReportState();
      return false;
    }
    if (cmd == "at") {
      std::string name;
      if (!(in >> name)) return Bad(next_ - 1);
      CheckPath(name);
      return false;
    }
    if (cmd == "movie") {
      auto* ending = dynamic_cast<campaign::EndingMovieScene*>(engine::SceneManager::Instance().Current());
      out_ << "movie " << (!ending ? "none" : ending->Won ? "ending" : "gameover") << "\n";
      return false;
    }
    if (cmd == "worldfile") {
      std::string file;
      if (!(in >> file)) return Bad(next_ - 1);
      if (!WriteWorldFile(file)) {
        err_ << "line " << next_ << ": cannot write " << file << "\n";
        failed_ = 2;
        return false;
      }
      out_ << "worldfile " << file << "\n";
      return false;
    }
    if (cmd == "formation") {
      ReportFormation();
      return false;
    }
    if (cmd == "war") {
      int kingdom, province;
      if (!(in >> kingdom >> province)) return Bad(next_ - 1);
      if (!StartWar(kingdom, province)) out_ << "no war\n";
      return true;
    }
    if (cmd == "seed") {
      uint32_t state;
      if (!(in >> state)) return Bad(next_ - 1);
      engine::SetRandomStateForTests(state);
      return false;
    }
    if (cmd == "owners") {
      ReportOwners();
      return false;
    }
    if (cmd == "event") {
      ReportEvent();
      return false;
    }
    if (cmd == "selection") {
      ReportSelection();
      return false;
    }
    if (cmd == "province") {
      int province;
      if (!(in >> province) || !campaign::IsProvinceNumber(province)) return Bad(next_ - 1);
      const campaign::World& w = ShownWorld();
      const campaign::Province& p = w.ProvinceTable[province];
      out_ << "province " << province << " owner=" << w.ProvinceOwners[province] << " barrier=" << p.barrier
           << " power=" << p.power << "\n";
      return false;
    }
    if (cmd == "army") {
      ReportArmy();
      return false;
    }
    if (cmd == "pixel") {
      int x, y;
      if (!(in >> x >> y)) return Bad(next_ - 1);
      ReportPixel(x, y);
      return false;
    }
    if (cmd == "desktop" || cmd == "newgame" || cmd == "noscene" || cmd == "ending" || cmd == "fieldbattle" ||
        cmd == "field" || cmd == "story" || cmd == "prepare") {
      err_ << "line " << next_ << ": " << cmd << " must come before the game starts\n";
      failed_ = 2;
      return false;
    }
    return Bad(next_ - 1);
  }

  bool Answer(std::istringstream& in) {
    std::string a;
    in >> a;
    if (a == "yes") sys_.QueueBoxAnswer(platform::BoxAnswer::kYes);
    else if (a == "no") sys_.QueueBoxAnswer(platform::BoxAnswer::kNo);
    else if (a == "ok") sys_.QueueBoxAnswer(platform::BoxAnswer::kOk);
    else if (a == "cancel") sys_.QueueBoxAnswer(platform::BoxAnswer::kCancel);
    else return false;
    return true;
  }

  // A key by its name, or by its code in two or three digits (one digit
  // names the digit key).
  static uint32_t KeyCode(const std::string& name) {
    if (name.size() > 1 && name.size() <= 3 && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return static_cast<uint32_t>(std::stoul(name));
    return platform::keys::KeyByName(name);
  }

  // Reports the line that could not be read; false, so that a command can
  // return it.
  bool Bad(size_t index) {
    err_ << "line " << index + 1 << ": cannot read \"" << lines_[index] << "\"\n";
    failed_ = 2;
    return false;
  }

  // A journey's waypoint: the current screen must be the scene named as
  // `state` names it. Off the path the run stops with the state it reached
  // and the screen it shows, written to lost.png in the current folder.
  void CheckPath(const std::string& name) {
    engine::Scene* scene = engine::SceneManager::Instance().Current();
    const std::string here = SceneName(scene);
    if (here == name) return;
    ReportState();
    platform::SaveSurfaceImage(sys_.Screen(), "lost.png");
    err_ << "line " << next_ << ": the journey left its path: the screen is " << here << ", not " << name
         << "; the last state is above, the screen in lost.png\n";
    out_ << "lost " << name << "\n";
    failed_ = kLeftPath;
  }

  // The world the current scene shows, as the game's save codec writes it
  // (with the map's month state on the map), so that two runs can be
  // compared byte for byte.
  bool WriteWorldFile(const std::string& file) {
    auto* map = dynamic_cast<campaign::MapScene*>(engine::SceneManager::Instance().Current());
    const campaign::MapSaveState month =
        map ? campaign::TakeMapSaveState(map->Cycle, map->Commands) : campaign::MapSaveState{};
    return platform::WriteWholeFile(file, campaign::EncodeSave(ShownWorld(), month));
  }

  // Compares the screen with the stored image NAME.png, or stores the screen
  // there under --update. A difference fails the run once the script has
  // ended, so every differing screen of a run is reported; the screen and a
  // picture of the difference are written to the current folder.
  void Expect(const std::string& name) {
    const std::string stored = options_.golden_folder + name + ".png";
    const RgbImage actual = ImageOfSurface(sys_.Screen());
    if (options_.update) {
      if (!WritePng(stored, actual)) {
        err_ << "line " << next_ << ": cannot write " << stored << "\n";
        failed_ = 2;
        return;
      }
      out_ << "stored " << name << "\n";
      return;
    }
    RgbImage expected;
    std::string why;
    if (!ReadPng(stored, &expected, &why)) {
      err_ << "line " << next_ << ": cannot read the stored screen " << stored << " (" << why
           << "); playtest --update stores it\n";
      differed_ = true;
      return;
    }
    const ImageDifference d = CompareImages(expected, actual);
    if (d.pixels == 0) {
      out_ << "same " << name << "\n";
      return;
    }
    differed_ = true;
    const std::string shot = name + ".actual.png", diff = name + ".diff.png";
    WritePng(shot, actual);
    WritePng(diff, d.picture);
    err_ << "line " << next_ << ": screen " << name << " differs from " << stored << ": ";
    if (!d.same_size)
      err_ << "it is " << expected.width << "x" << expected.height << ", the screen " << actual.width << "x"
           << actual.height;
    else
      err_ << d.pixels << " pixels, the first at (" << d.first_x << ", " << d.first_y << ")";
    err_ << "; the screen is in " << shot << ", the differences in red in " << diff << "\n";
    out_ << "differs " << name << "\n";
  }

  // Media paths are relative to the program's folder, with either separator.
  static std::string MediaPath(const std::string& relative) { return engine::Media().ProgramFolder + relative; }

  bool DrawPicture(const std::string& path, int x, int y) {
    platform::Surface* back = engine::BackBuffer();
    auto picture = engine::LoadBitmapSurface(MediaPath(path));
    if (!back || !picture) return false;
    platform::Blit(*back, x, y, *picture, picture->Bounds());
    engine::Present();
    return true;
  }

  // Starts every sprite of the sheet, runs them for ms of the clock and draws
  // them over the back buffer.
  bool DrawSheet(const std::string& path, long ms) {
    platform::Surface* back = engine::BackBuffer();
    auto sheet = std::make_unique<engine::SpriteSheet>();
    if (!back || !engine::LoadSpriteSheet(MediaPath(path), sheet.get())) return false;
    for (int i = 0; i < sheet->ObjectCount; ++i) engine::StartSprite(&sheet->Objects[i], 2, sys_.Ticks());
    for (long t = 0; t < ms; t += 10) {
      sys_.Advance(10);
      for (int i = 0; i < sheet->ObjectCount; ++i) engine::StepSprite(&sheet->Objects[i], sys_.Ticks());
    }
    for (int i = 0; i < sheet->ObjectCount; ++i) engine::DrawSprite(back, sheet.get(), &sheet->Objects[i]);
    engine::Present();
    engine::FreeSpriteSheet(sheet.get());
    return true;
  }

  // A yes/no box run as the game runs one; the script's next lines answer it
  // from inside its modal loop.
  void Ask(const std::string& utf8_text) {
    engine::SceneManager& sm = engine::SceneManager::Instance();
    if (!sm.Current()) engine::ChangeScene(new Backdrop, engine::kModeCampaign, nullptr);
    const std::string text = platform::FromUtf8(utf8_text, platform::Codepage::kCp949);
    engine::YesNoBox box;
    box.SetText(text.c_str());
    if (!box.Create(engine::YesNoBox::kCentre | engine::YesNoBox::kExact, 0, 0, sm.Current())) {
      out_ << "no question box\n";
      return;
    }
    const int yes = box.RunModal();
    out_ << "asked " << (yes ? "yes" : "no") << "\n";
  }

  // The loudest sample heard since the last report, so a script can tell
  // sound from silence.
  void ReportSound() {
    auto* device = dynamic_cast<platform::ClockedAudioDevice*>(&sys_.Audio());
    int peak = 0;
    if (device) {
      for (int16_t v : device->Captured()) peak = std::max(peak, v < 0 ? -static_cast<int>(v) : static_cast<int>(v));
      device->ClearCapture();
    }
    out_ << "sound " << peak << "\n";
  }

  // The game's first scene begins a new game for kingdom K on the map.
  bool NewGame(std::istringstream& in) {
    int kingdom, difficulty = 0;
    if (!(in >> kingdom) || kingdom < 0 || kingdom >= campaign::kKingdomCount) return false;
    if (!(in >> difficulty)) difficulty = 0;
    int month = 0;
    if (in >> month) {
      if (month < 0 || month > 11) return false;
      engine::RegisterScene(engine::SceneKind::kOpeningMovie,
                            [kingdom, difficulty, month] { return new MonthShortcut(kingdom, difficulty, month); });
      return true;
    }
    RegisterNewGameShortcut(kingdom, difficulty);
    return true;
  }

  static const char* WarSceneName(engine::Scene* scene) {
    if (dynamic_cast<battle::BattleRoundScene*>(scene)) return "round";
    if (dynamic_cast<battle::BattleTalkScene*>(scene)) return "talk";
    if (dynamic_cast<battle::BattleMovieScene*>(scene)) return "movie";
    if (dynamic_cast<battle::FormationScene*>(scene)) return "formation";
    if (dynamic_cast<battle::BattleScene*>(scene)) return "field";
    return nullptr;
  }

  // A war begun from the map by the map's own hand-over, as the last page of
  // an attack's confirmation begins it.
  bool StartWar(int kingdom, int province) {
    auto* map = dynamic_cast<campaign::MapScene*>(engine::SceneManager::Instance().Current());
    campaign::World& w = campaign::TheWorld();
    if (!map || !campaign::FindKingdom(w, kingdom) || !campaign::FindProvince(w, province)) return false;
    map->Commands.TargetKingdom = kingdom;
    map->Commands.TargetProvince = province;
    map->StartWar();
    return engine::SceneManager::Instance().Current() != map;
  }

  // "castle siege P K [LAST]": kingdom K has won the field before the
  // player's province P; "castle assault P [HOLDSOUT]": the player has won
  // it before P's owner. The war's record is filled as the map fills it.
  bool EnterCastle(std::istringstream& in) {
    std::string kind;
    int province, other = 0;
    if (!(in >> kind >> province) || province < 0 || province >= campaign::kProvinceCount) return false;
    campaign::World& w = campaign::TheWorld();
    const bool siege = kind == "siege";
    if (!siege && kind != "assault") return false;
    if (siege && !(in >> other)) return false;
    const int opponent = siege ? other : w.ProvinceOwners[province];
    if (!campaign::FindKingdom(w, opponent)) return false;
    int flag = 0;
    if (!(in >> flag)) flag = 0;
    battle::WarStep step = {};
    step.setup = {-1, opponent, province, -1, w.PlayerKingdom, campaign::LordOf(w, w.PlayerKingdom), 0};
    step.unitsA = campaign::FillBattleArmy(w, w.PlayerKingdom);
    step.unitsB = campaign::FillBattleArmy(w, opponent);
    step.rivalPair = -1;
    step.musicSlot = -1;
    step.castleFlag = flag;
    campaign::BattleHandover& h = w.Handover;
    h = {};
    h.tag = campaign::kBattleHandoverTag;
    h.mode = campaign::kWarAttack;
    h.outcome = campaign::kWarUndecided;
    h.opponentKingdom = opponent;
    h.province = province;
    for (int k = 0; k < campaign::kKingdomCount; ++k) h.turnOrder[k] = k;
    h.cycleStep = 2;
    h.pendingEvent = -1;
    const auto war_kind = siege ? battle::WarSceneKind::kSiege : battle::WarSceneKind::kAssault;
    engine::Scene* scene = battle::CreateWarScene(war_kind);
    if (!scene) return false;
    if (engine::Scene* current = engine::SceneManager::Instance().Current()) current->Leave(0);
    engine::ChangeScene(scene, engine::kModeBattle, &step);
    return true;
  }

  static const char* FrontSceneName(engine::Scene* scene) {
    if (!scene) return "none";
    if (dynamic_cast<campaign::OpeningMovieScene*>(scene)) return "opening";
    if (dynamic_cast<campaign::TitleScene*>(scene)) return "title";
    if (dynamic_cast<campaign::KingdomSelectScene*>(scene)) return "select";
    if (dynamic_cast<campaign::EventScene*>(scene)) return "event";
    if (dynamic_cast<campaign::EndingMovieScene*>(scene)) return "ending";
    if (dynamic_cast<battle::SiegeScene*>(scene)) return "siege";
    if (dynamic_cast<battle::CastleAssaultScene*>(scene)) return "assault";
    return "other";
  }

  // One line of the game's state, so that a script can follow a flow
  // without looking at pictures.
  // The world the current scene shows: the map's own, else the live one.
  static const campaign::World& ShownWorld() {
    auto* map = dynamic_cast<campaign::MapScene*>(engine::SceneManager::Instance().Current());
    return map ? map->world() : campaign::TheWorld();
  }

  static const char* SceneName(engine::Scene* scene) {
    if (dynamic_cast<campaign::MapScene*>(scene)) return "map";
    const char* war = WarSceneName(scene);
    return war ? war : FrontSceneName(scene);
  }

  void ReportState() {
    engine::Scene* scene = engine::SceneManager::Instance().Current();
    auto* map = dynamic_cast<campaign::MapScene*>(scene);
    const campaign::World& w = ShownWorld();
    const char* war = WarSceneName(scene);
    out_ << "state scene=" << SceneName(scene);
    out_ << " year=" << 997 + w.CurrentYear << " month=" << w.CurrentMonth + 1;
    if (map) {
      out_ << " mode=" << map->MapMode << " step=" << map->Cycle.CycleStep << " turn=" << map->Cycle.TurnIndex;
    }
    if (war) out_ << " round=" << w.Handover.roundCounter;
    if (auto* castle = dynamic_cast<battle::CastleScene*>(scene)) {
      const campaign::Province* p = campaign::FindProvince(w, castle->Sides().province);
      out_ << " phase=" << castle->CurrentPhase() << " barrier=" << (p ? p->barrier : 0)
           << " soldiers=" << battle::FrontLineOf(w, castle->Sides().attackers).soldiers;
    }
    out_ << " player=" << w.PlayerKingdom;
    if (const campaign::Kingdom* k = campaign::FindKingdom(w, w.PlayerKingdom)) {
      const int good = k->currency >= 0 && k->currency < campaign::kGoodCount ? k->currency : 0;
      out_ << " currency=" << k->goods[good];
    }
    out_ << "\n";
  }

  // The field battle on the screen: its phase, outcome and the soldiers and
  // morale of both generals.
  void ReportBattle() {
    auto* b = dynamic_cast<battle::BattleScene*>(engine::SceneManager::Instance().Current());
    if (!b) {
      out_ << "battle none\n";
      return;
    }
    const campaign::General* a = campaign::FindGeneral(b->world(), b->playerGeneral);
    const campaign::General* o = campaign::FindGeneral(b->world(), b->opponentGeneral);
    out_ << "battle phase=" << b->phase << " outcome=" << b->outcome << " soldiersA=" << (a ? a->soldiers : 0)
         << " soldiersB=" << (o ? o->soldiers : 0) << " moraleA=" << (a ? a->morale : 0)
         << " moraleB=" << (o ? o->morale : 0) << "\n";
  }

  // The formation screen's choice, or the formations and moves the field
  // battle was given.
  void ReportFormation() {
    engine::Scene* scene = engine::SceneManager::Instance().Current();
    if (auto* f = dynamic_cast<battle::FormationScene*>(scene)) {
      out_ << "formation command=" << f->selectedCommand << " mode=" << f->moveMode << " move=" << f->selectedMove
           << " player=" << f->playerFormation << " opponent=" << f->opponentFormation << " nine=" << f->bigArmy
           << "\n";
    } else if (auto* b = dynamic_cast<battle::BattleScene*>(scene)) {
      out_ << "formation field A=" << b->formationA << " B=" << b->formationB << " moveA=" << b->moveA
           << " moveB=" << b->moveB << "\n";
    } else {
      out_ << "formation none\n";
    }
  }

  // The month's chance event: the province it struck and, when the player
  // was told, its kind.
  void ReportEvent() {
    auto* map = dynamic_cast<campaign::MapScene*>(engine::SceneManager::Instance().Current());
    if (!map) {
      out_ << "event none\n";
      return;
    }
    const campaign::World& w = map->world();
    const int p = map->Cycle.EventProvince;
    out_ << "event province=" << p << " owner=" << (campaign::IsProvinceNumber(p) ? w.ProvinceOwners[p] : -1)
         << " kind=" << map->Cycle.EventKind << "\n";
  }

  // The map's selection while one runs: the code it ends in, whether it
  // picks a province (0) or a kingdom, and the province and owner it points at.
  void ReportSelection() {
    auto* map = dynamic_cast<campaign::MapScene*>(engine::SceneManager::Instance().Current());
    if (!map || map->MapMode != campaign::kMapSelection) {
      out_ << "selection none\n";
      return;
    }
    const campaign::SelectionState& s = map->Selection;
    out_ << "selection code=" << s.SelectCode << " kind=" << s.SelectKind << " province=" << s.SelectedProvince
         << " owner=" << s.SelectedOwner << "\n";
  }

  // The player's kingdom: goods, member slots (general:soldiers, - empty),
  // lord's and post slots, and its relations (kingdom:byte) other than none.
  void ReportArmy() {
    const campaign::World& w = ShownWorld();
    const campaign::Kingdom* k = campaign::FindKingdom(w, w.PlayerKingdom);
    if (!k) return;
    out_ << "army goods=" << k->goods[0] << "," << k->goods[1] << "," << k->goods[2] << "," << k->goods[3];
    out_ << " members=";
    for (int s = 0; s < campaign::kMemberSlots; ++s) {
      const campaign::General* g = campaign::FindGeneral(w, k->members[s]);
      if (s) out_ << ",";
      if (g) out_ << k->members[s] << ":" << g->soldiers;
      else out_ << "-";
    }
    out_ << " lord=" << k->lordSlot << " posts=" << k->strategistSlot << "," << k->domesticSlot << ","
         << k->diplomatSlot << " status=" << k->status << " relations=";
    for (int o = 0; o < campaign::kKingdomCount; ++o)
      if (k->relations[o]) out_ << o << ":" << int(k->relations[o]) << ";";
    out_ << "\n";
  }

  // How many provinces have another owner than at the start of a game, and
  // how many kingdoms still hold one.
  void ReportOwners() {
    const campaign::World& w = ShownWorld();
    const campaign::World& start = campaign::StartWorld();
    int changed = 0;
    std::vector<bool> holds(campaign::kKingdomRecordCount, false);
    for (int p = 0; p < campaign::kProvinceCount; ++p) {
      changed += w.ProvinceOwners[p] != start.ProvinceOwners[p];
      if (w.ProvinceOwners[p] >= 0 && w.ProvinceOwners[p] < campaign::kKingdomCount) holds[w.ProvinceOwners[p]] = true;
    }
    out_ << "owners changed=" << changed << " kingdoms=" << std::count(holds.begin(), holds.end(), true) << "\n";
  }

  // The colour on screen at (x, y), as red, green and blue 0..255.
  void ReportPixel(int x, int y) {
    const platform::Surface& screen = sys_.Screen();
    const platform::ColorRef c = platform::ColorFromPixel(screen.Format(), screen.GetPixel(x, y));
    out_ << "pixel " << x << " " << y << " " << platform::RedOf(c) << " " << platform::GreenOf(c) << " "
         << platform::BlueOf(c) << "\n";
  }

  void Queue(MessageKind kind, int x, int y) { sys_.QueueInput({kind, 0, x, y, 0}); }

  void ReportBoxes() {
    const auto& boxes = sys_.ShownBoxes();
    for (; reported_ < boxes.size(); ++reported_)
      out_ << "box " << boxes[reported_].caption << ": " << boxes[reported_].text << "\n";
  }

  const PlaytestOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  HeadlessSystem& sys_;
  std::vector<std::string> lines_;
  std::vector<std::pair<std::string, int>> prepared_;
  size_t next_ = 0;
  bool waiting_ = false;
  uint32_t wait_until_ = 0;
  uint32_t last_refill_ = 0;
  bool stopping_ = false;
  int failed_ = 0;
  bool differed_ = false;
  size_t reported_ = 0;
};

}  // namespace

int RunPlaytest(std::istream& script, const PlaytestOptions& options, std::ostream& out, std::ostream& err,
                HeadlessSystem& sys) {
  return Runner(options, out, err, sys).Run(script);
}
