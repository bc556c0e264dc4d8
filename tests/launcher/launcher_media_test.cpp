// The launcher's generated media: every file the INI names is there and
// reads, and the launcher runs over them in both of its configurations.
#include "launcher/launcher_media.h"

#include <set>

#include "launcher/bmp_button.h"
#include "launcher/button_value.h"
#include "launcher/ini_file.h"
#include "launcher/launcher_icon.h"
#include "launcher/push_button.h"
#include "launcher_fixture.h"
#include "platform/files.h"
#include "platform/process.h"
#include "readers/dib.h"
#include "readers/icon_file.h"
#include "readers/wave_file.h"

namespace {

using namespace launcher_test;

// Writes the generated media into the temporary folder and offers its INI through ini_. The first
// test follows the names in the INI to the files and decodes each one; the second starts the real
// launcher on the same folder, before and after installation.
class LauncherMediaTest : public LauncherTest {
 protected:
  void SetUp() override {
    // The base has to run first because it creates dir_ and sets the codepage.
    LauncherTest::SetUp();
    ASSERT_TRUE(mkmedia::WriteLauncherMedia(dir_));
    ini_.Load((dir_ / "CADRELLE.INI").string());
  }
  std::string Value(const std::string& section, const char* key) {
    // A missing key reads as an empty string, which the callers use to tell that an optional value
    // is absent.
    return ini_.GetString(section, key, "", 300);
  }
  launcher::IniFile ini_;
};

TEST_F(LauncherMediaTest, EveryNamedFileIsThereAndReads) {
  // Sets, because several buttons may share a file and each needs decoding only once.
  std::set<std::string> pictures, sounds;
  std::set<int> acts[2];
  // Indexed by configuration, then by kind: 0 for text and 1 for bitmap.
  int kinds[2][2] = {};
  for (int installed = 0; installed < 2; ++installed) {
    const std::string info = installed ? "InfoReg" : "Info";
    pictures.insert(Value(info, "BackGroundBmp"));
    const int buttons = ini_.GetInt(info, "Buttons", 0);
    ASSERT_GT(buttons, 0);
    for (int n = 1; n <= buttons; ++n) {
      const std::string section = (installed ? "ButtonReg" : "Button") + std::to_string(n);
      acts[installed].insert(ini_.GetInt(section, "Act", 0));
      // Only the button's own Bitmap key counts here, not the BitmapButton default, so the
      // generated INI has to set it on each bitmap button.
      const bool bitmap = ini_.GetInt(section, "Bitmap", 0) != 0;
      ++kinds[installed][bitmap];
      if (bitmap) {
        auto layout = launcher::ParseBmpValue(Value(section, "BMP"));
        ASSERT_TRUE(layout) << section;
        for (const std::string& name : layout->images)
          if (!name.empty()) pictures.insert(name);
      } else {
        ASSERT_TRUE(launcher::ParseTextValue(Value(section, "Text"))) << section;
      }
      if (!Value(section, "Sound").empty()) sounds.insert(Value(section, "Sound"));
    }
  }
  // Unlike a button's sound, the start-up sound is added without a check, so the INI has to name
  // one.
  sounds.insert(Value("Setup", "Sound"));
  for (int installed = 0; installed < 2; ++installed) {
    // Each configuration must use exactly the acts 0 to 3. A button with any other Act would fail
    // this, and so would removing the last user of one of them.
    EXPECT_EQ(acts[installed], (std::set<int>{0, 1, 2, 3})) << installed;
    EXPECT_GT(kinds[installed][0], 0);
    EXPECT_GT(kinds[installed][1], 0);
  }
  for (const std::string& p : pictures) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile((dir_ / p).string(), &bytes)) << p;
    EXPECT_TRUE(readers::ReadDibBytes(bytes, readers::HeaderTransform::kOff)) << p;
  }
  for (const std::string& s : sounds) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile((dir_ / s).string(), &bytes)) << s;
    readers::WaveFile w;
    EXPECT_EQ(w.Open(std::move(bytes)), 1) << s;
  }
  auto icon = launcher::ReadIconFile((dir_ / Value("Setup", "IconFileName")).string(), 0);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Width(), 32);

  // One background of 8 bits, one of 24.
  std::vector<uint8_t> plain, installed;
  ASSERT_TRUE(platform::ReadWholeFile((dir_ / Value("Info", "BackGroundBmp")).string(), &plain));
  ASSERT_TRUE(platform::ReadWholeFile((dir_ / Value("InfoReg", "BackGroundBmp")).string(), &installed));
  EXPECT_EQ(readers::ReadDibBytes(plain, readers::HeaderTransform::kOff)->Header().bit_count, 8);
  EXPECT_EQ(readers::ReadDibBytes(installed, readers::HeaderTransform::kOff)->Header().bit_count, 24);
}

TEST_F(LauncherMediaTest, LauncherRunsOverThemBeforeAndAfterTheInstallation) {
  // The order matters: Install writes to the store in dir_, and nothing removes the key again
  // within this test.
  for (int installed = 0; installed < 2; ++installed) {
    SCOPED_TRACE(installed ? "installed" : "not installed");
    if (installed) Install();
    ASSERT_TRUE(Start());
    // Problems in the INI would surface as message boxes, so a clean start shows none.
    EXPECT_TRUE(sys().ShownBoxes().empty());
    const auto& buttons = L().Settings().buttons;
    ASSERT_EQ(buttons.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_NE(L().GetLaunchButtonWindow(i), nullptr) << i;
    EXPECT_EQ(L().Settings().config.Installed, installed == 1);
    EXPECT_EQ(sys().WindowTitle(), "ヴァルンホルト");
    ASSERT_NE(sys().WindowIcon(), nullptr);
    EXPECT_EQ(sys().WindowIcon()->Width(), 32);
    // The folder without its trailing slash, used as a prefix to recognise programs that lie
    // beside the launcher.
    const std::string beside = place_.folder.text.substr(0, place_.folder.text.size() - 1);
    int from_the_system = 0;
    for (const auto& b : buttons) {
      EXPECT_LE(b.Command.size(), launcher::kExpandedCommandMax);
      // Programs beside the launcher come with the disc; one from the
      // system's folders (the text viewer) the set-up must have installed.
      if (b.Command.empty() || b.Command[0] == '%' || b.Command.rfind(beside, 0) == 0) continue;
      // Counted so that the test cannot pass by skipping every button: each configuration needs at
      // least one system program.
      ++from_the_system;
      // This looks on the machine running the test, so the result depends on what is installed
      // there.
      EXPECT_NE(platform::ParseCommandLine(b.Command).real_program, "") << b.Command << ": see scripts/setup";
    }
    EXPECT_GT(from_the_system, 0);
    // Start builds the new launcher before its assignment destroys the old one. Resetting here
    // keeps the two from existing at the same time.
    launcher_.reset();
  }
}

}  // namespace
