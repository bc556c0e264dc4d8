#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "mkmedia/bmp_writer.h"
#include "mkmedia/canvas.h"
#include "platform/headless/headless_system.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "sound/wav_writer.h"

namespace launcher_test {

// Remembers every start; answers with a set result. A hook can act as the
// started program would (write the settings, say).
struct StartLog {
  struct Call {
    std::string command, folder;
    bool watched;
  };
  std::vector<Call> calls;
  int result = 1;
  std::function<void()> on_start;
};

class RecordingStarter : public launcher::ProgramStarter {
 public:
  explicit RecordingStarter(StartLog* log) : log_(log) {}
  int Start(const std::string& command, const std::string& folder) override { return Record(command, folder, false); }
  int StartAndWatch(const std::string& command, const std::string& folder) override {
    return Record(command, folder, true);
  }

 private:
  int Record(const std::string& command, const std::string& folder, bool watched) {
    log_->calls.push_back({command, folder, watched});
    if (log_->on_start) log_->on_start();
    return log_->result;
  }
  StartLog* log_;
};

// A temporary launcher folder, the headless backend in CP932, and a launcher
// over them with a recording starter.
class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetCodepage(platform::Codepage::kCp932);
    auto sys = std::make_unique<platform::HeadlessSystem>();
    sys_ = sys.get();
    platform::Install(std::move(sys));
    // A folder of its own: ctest runs tests of this program side by side.
    const std::string made = platform::MakeTempFolder("cadrelle-test-");
    ASSERT_FALSE(made.empty());
    dir_ = std::filesystem::path(made).parent_path();
    place_.folder = launcher::MakeLauncherFolder(dir_.string());
    place_.registry_store = (dir_ / "registry.ini").string();
    place_.launcher_store = (dir_ / "launcher.ini").string();
  }

  void TearDown() override {
    launcher_.reset();
    platform::Install(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    platform::SetCodepage(platform::Codepage::kCp949);
  }

  platform::HeadlessSystem& sys() { return *sys_; }
  launcher::Launcher& L() { return *launcher_; }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteFile(name, std::string(bytes.begin(), bytes.end()));
  }
  // A picture of one colour (0xRRGGBB), at 8 or 24 bits.
  void WriteBmp(const std::string& name, int w, int h, mkmedia::Rgb color, int bits = 8) {
    mkmedia::Canvas c(w, h, color);
    WriteBytes(name, mkmedia::EncodeBmp(c, mkmedia::BmpOptions{bits, false}));
  }
  void WriteWav(const std::string& name, int ms) {
    mkmedia::WavSpec w;
    w.channels = 1;
    w.rate = 22050;
    w.bits = 16;
    w.frames = 22050LL * ms / 1000;
    w.sample = [](int64_t n, int) { return (n / 20) % 2 ? 0.3 : -0.3; };
    WriteBytes(name, mkmedia::EncodeWav(w));
  }
  // Marks the game as installed: a value under the game's key.
  void Install(const std::string& section = "Software\\Tollmarsh\\Varnholt\\1.00") {
    platform::WriteSetting(place_.registry_store, section, "SetupType", "Full");
  }

  std::unique_ptr<launcher::Launcher> MakeLauncher() {
    auto l = std::make_unique<launcher::Launcher>(place_, std::make_unique<RecordingStarter>(&log_));
    l->SetIdleLimit(50);
    return l;
  }
  // Start-up as the program does it, up to the first idle moment.
  bool Start() {
    launcher_ = MakeLauncher();
    if (!launcher_->InitLauncher()) return false;
    if (!launcher_->CreateMainWindow()) return false;
    launcher_->RunUntilIdle();
    return launcher_->WindowAlive();
  }

  void Queue(platform::MessageKind kind, int x, int y) {
    platform::Message m;
    m.kind = kind;
    m.x = x;
    m.y = y;
    sys().QueueInput(m);
  }
  void Move(int x, int y) { Queue(platform::MessageKind::kMouseMove, x, y); }
  void Down(int x, int y) { Queue(platform::MessageKind::kLButtonDown, x, y); }
  void Up(int x, int y) { Queue(platform::MessageKind::kLButtonUp, x, y); }
  void Click(int x, int y) {
    Move(x, y);
    Down(x, y);
    Up(x, y);
  }
  void Run() { launcher_->RunUntilIdle(); }

  std::vector<std::string> BoxTexts() {
    std::vector<std::string> out;
    // The backend keeps them as UTF-8; the launcher wrote them in CP932.
    for (const auto& b : sys().ShownBoxes()) out.push_back(platform::FromUtf8(b.text, platform::Codepage::kCp932));
    return out;
  }
  // The screen's pixel at a point, and the pixel a colour (0xRRGGBB) makes.
  uint32_t ScreenAt(int x, int y) { return sys().Screen().GetPixel(x, y); }
  static uint32_t Pixel(mkmedia::Rgb c) {
    return platform::PixelFromColor(platform::PixelFormat::Rgb565(),
                                    platform::Rgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
  }

  platform::HeadlessSystem* sys_ = nullptr;
  std::filesystem::path dir_;
  launcher::LauncherPlace place_;
  StartLog log_;
  std::unique_ptr<launcher::Launcher> launcher_;
};

inline constexpr mkmedia::Rgb kRed = 0xF80000;
inline constexpr mkmedia::Rgb kGreen = 0x00FC00;
inline constexpr mkmedia::Rgb kBlue = 0x0000F8;
inline constexpr mkmedia::Rgb kGrey = 0x808080;
inline constexpr mkmedia::Rgb kYellow = 0xF8FC00;
inline constexpr mkmedia::Rgb kNavy = 0x000080;

}  // namespace launcher_test
