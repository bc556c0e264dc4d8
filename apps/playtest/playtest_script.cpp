#include "playtest_script.h"

#include <sstream>
#include <string>

#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/picture/sprite_sheet.h"
#include "engine/shell/app_shell.h"
#include "platform/image_file.h"

namespace {

using platform::HeadlessSystem;
using platform::Message;
using platform::MessageKind;

class Runner {
 public:
  Runner(std::ostream& out, std::ostream& err, HeadlessSystem& sys) : out_(out), err_(err), sys_(sys) {}

  int Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
      ++number;
      std::istringstream in(line);
      std::string cmd;
      if (!(in >> cmd) || cmd[0] == '#') continue;
      if (cmd == "desktop") {
        int w, h, bpp;
        if (!(in >> w >> h >> bpp)) return Bad(number, line);
        if (started_) {
          err_ << "line " << number << ": desktop must come before the game starts\n";
          return 2;
        }
        sys_.SetDesktop({w, h, bpp});
        continue;
      }
      if (cmd == "answer") {
        std::string a;
        in >> a;
        if (a == "yes") sys_.QueueBoxAnswer(platform::BoxAnswer::kYes);
        else if (a == "no") sys_.QueueBoxAnswer(platform::BoxAnswer::kNo);
        else if (a == "ok") sys_.QueueBoxAnswer(platform::BoxAnswer::kOk);
        else if (a == "cancel") sys_.QueueBoxAnswer(platform::BoxAnswer::kCancel);
        else return Bad(number, line);
        continue;
      }
      if (!EnsureStarted()) return 1;
      if (ended_) continue;
      if (cmd == "wait") {
        long ms;
        if (!(in >> ms) || ms < 0) return Bad(number, line);
        for (long t = 0; t < ms && !ended_; ++t) {
          Pass();
          sys_.Advance(1);
        }
      } else if (cmd == "move" || cmd == "click" || cmd == "rclick" || cmd == "dblclick") {
        int x, y;
        if (!(in >> x >> y)) return Bad(number, line);
        if (cmd == "move") Queue(MessageKind::kMouseMove, x, y);
        if (cmd == "click") {
          Queue(MessageKind::kMouseMove, x, y);
          Queue(MessageKind::kLButtonDown, x, y);
          Queue(MessageKind::kLButtonUp, x, y);
        }
        if (cmd == "rclick") {
          Queue(MessageKind::kMouseMove, x, y);
          Queue(MessageKind::kRButtonDown, x, y);
          Queue(MessageKind::kRButtonUp, x, y);
        }
        if (cmd == "dblclick") {
          Queue(MessageKind::kMouseMove, x, y);
          Queue(MessageKind::kLButtonDown, x, y);
          Queue(MessageKind::kLButtonUp, x, y);
          Queue(MessageKind::kLButtonDblClk, x, y);
          Queue(MessageKind::kLButtonUp, x, y);
        }
        Drain();
      } else if (cmd == "key") {
        uint32_t code;
        if (!(in >> code)) return Bad(number, line);
        sys_.QueueInput({MessageKind::kKeyDown, 0, 0, 0, code});
        Drain();
      } else if (cmd == "snap") {
        std::string file;
        if (!(in >> file)) return Bad(number, line);
        if (!platform::SaveSurfaceImage(sys_.Screen(), file)) {
          err_ << "line " << number << ": cannot write " << file << "\n";
          return 2;
        }
        out_ << "snap " << file << "\n";
      } else if (cmd == "picture") {
        std::string path;
        int x, y;
        if (!(in >> path >> x >> y)) return Bad(number, line);
        if (!DrawPicture(path, x, y)) out_ << "no picture " << path << "\n";
      } else if (cmd == "sheet") {
        std::string path;
        long ms;
        if (!(in >> path >> ms) || ms < 0) return Bad(number, line);
        if (!DrawSheet(path, ms)) out_ << "no sheet " << path << "\n";
      } else if (cmd == "quit") {
        sys_.PostMessage({MessageKind::kClose, 0});
        for (int i = 0; i < 100000 && !ended_; ++i) Pass();
      } else {
        return Bad(number, line);
      }
      ReportBoxes();
    }
    if (!EnsureStarted()) return 1;
    ReportBoxes();
    if (!ended_) engine::StopGame();
    ReportBoxes();
    return 0;
  }

 private:
  int Bad(int number, const std::string& line) {
    err_ << "line " << number << ": cannot read \"" << line << "\"\n";
    return 2;
  }

  bool EnsureStarted() {
    if (started_) return start_ok_;
    started_ = true;
    const engine::StartResult r = engine::StartGame();
    ReportBoxes();
    start_ok_ = r == engine::kStarted;
    if (!start_ok_) err_ << "the game did not start (" << static_cast<int>(r) << ")\n";
    return start_ok_;
  }

  void Pass() {
    if (!engine::RunMainLoopPass()) {
      ended_ = true;
      out_ << "ended\n";
    }
    ReportBoxes();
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

  void Queue(MessageKind kind, int x, int y) { sys_.QueueInput({kind, 0, x, y, 0}); }

  // Lets the game take every queued message, one per pass as the main loop does.
  void Drain() {
    for (int i = 0; i < 1000 && !ended_ && sys_.PendingMessages() > 0; ++i) Pass();
  }

  void ReportBoxes() {
    const auto& boxes = sys_.ShownBoxes();
    for (; reported_ < boxes.size(); ++reported_)
      out_ << "box " << boxes[reported_].caption << ": " << boxes[reported_].text << "\n";
  }

  std::ostream& out_;
  std::ostream& err_;
  HeadlessSystem& sys_;
  bool started_ = false, start_ok_ = false, ended_ = false;
  size_t reported_ = 0;
};

}  // namespace

int RunPlaytest(std::istream& script, std::ostream& out, std::ostream& err, HeadlessSystem& sys) {
  return Runner(out, err, sys).Run(script);
}
