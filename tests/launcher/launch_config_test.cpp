// Reading "CADRELLE.INI", the installation check against the settings store
// and the expansion of every button's values.
#include "launcher_fixture.h"
#include "launcher/launch_values.h"

namespace {

using namespace launcher_test;
using launcher::LauncherSettings;

// Runs the two steps of configuration on files in the fixture's temporary folder. Read parses
// CADRELLE.INI into a fresh LauncherSettings, and Resolve then expands the raw button values of
// that same object in place. Both steps report 1 for success and 0 for failure. Resolve also
// appends each message to errors_, so a test that resolves in a loop has to clear it on each pass.
class ConfigTest : public LauncherTest {
 protected:
  LauncherSettings Read(int* result = nullptr) {
    LauncherSettings s;
    const int r = launcher::ReadLauncherIni(place_, &s);
    if (result) *result = r;
    return s;
  }
  int Resolve(LauncherSettings* s) {
    return launcher::ResolveLaunchValues(place_, s, [this](const std::string& t) { errors_.push_back(t); });
  }
  std::vector<std::string> errors_;
};

// A missing file is no failure: the result is 1 and the settings describe two text buttons. "NULL"
// is ordinary text here, which is why BackgroundPath becomes the folder followed by "NULL".
TEST_F(ConfigTest, MissingIniGivesEveryDefault) {
  int result = 0;
  LauncherSettings s = Read(&result);
  EXPECT_EQ(result, 1);
  const launcher::LaunchConfig& c = s.config;
  EXPECT_FALSE(c.Installed);
  EXPECT_EQ(c.AppCurKey, "HKEY_CLASSES_ROOT");
  EXPECT_EQ(c.AppRegKey, "NULL");
  EXPECT_EQ(c.RegNum, 0);
  EXPECT_EQ(c.Caption, 1);
  EXPECT_EQ(c.Sound, "");
  EXPECT_EQ(c.BackGroundBmp, "NULL");
  EXPECT_EQ(c.BackgroundPath, place_.folder.text + "NULL");
  EXPECT_EQ(c.CaptionTitle, "NULL");
  EXPECT_EQ(c.IconFileName, "NULL");
  EXPECT_EQ(c.FontCount, 0);
  ASSERT_EQ(s.buttons.size(), 2u);
  for (const auto& b : s.buttons) {
    EXPECT_EQ(b.RawCommand, "NULL");
    EXPECT_EQ(b.Text, "NULL");
    EXPECT_EQ(b.Act, 0);
  }
  // "NULL" is no reserved word: the commands expand to nothing.
  EXPECT_EQ(Resolve(&s), 1);
  EXPECT_EQ(s.buttons[0].Command, "");
}

TEST_F(ConfigTest, RootNamesMatchIgnoringCaseAndFallBackToClassesRoot) {
  // The fixture writes the key without a root name, which is how the store holds
  // HKEY_LOCAL_MACHINE. Only that root can therefore find it.
  Install();
  struct Case {
    const char* root;
    bool installed;
  } cases[] = {
      {"HKEY_LOCAL_MACHINE", true},
      {"hkey_local_machine", true},
      {"HKLM", false},  // not a root name: HKEY_CLASSES_ROOT, where the key is not
      {"HKEY_CURRENT_USER", false},
      {"", false},  // no check at all
  };
  for (const Case& c : cases) {
    WriteFile("CADRELLE.INI", std::string("[Registry]\nAppCurKey=") + c.root +
                                  "\nAppRegKey=Software\\Tollmarsh\\Varnholt\\1.00\n");
    EXPECT_EQ(Read().config.Installed, c.installed) << c.root;
  }
}

TEST_F(ConfigTest, InstalledKeyIncludesItsParentsAndOtherRootsArePrefixed) {
  Install();
  // Keys of other roots carry the root name as the start of their section, so this one is
  // invisible to a lookup of Software\Other under HKEY_LOCAL_MACHINE.
  platform::WriteSetting(place_.registry_store, "HKEY_CURRENT_USER\\Software\\Other", "x", "1");
  // A key exists if a stored section equals it or lies below it. "Software\Tollmar" is only a
  // piece of a name, so a plain prefix comparison would wrongly accept it, and a key deeper than
  // the stored one is absent.
  struct Case {
    const char *root, *key;
    bool installed;
  } cases[] = {
      {"HKEY_LOCAL_MACHINE", "Software\\Tollmarsh", true},
      {"HKEY_LOCAL_MACHINE", "software\\TOLLMARSH\\varnholt\\1.00", true},
      {"HKEY_LOCAL_MACHINE", "Software\\Tollmar", false},
      {"HKEY_LOCAL_MACHINE", "Software\\Tollmarsh\\Varnholt\\1.00\\More", false},
      {"HKEY_CURRENT_USER", "Software\\Other", true},
      {"HKEY_LOCAL_MACHINE", "Software\\Other", false},
  };
  for (const Case& c : cases) {
    WriteFile("CADRELLE.INI", std::string("[Registry]\nAppCurKey=") + c.root + "\nAppRegKey=" + c.key + "\n");
    EXPECT_EQ(Read().config.Installed, c.installed) << c.root << "\\" << c.key;
  }
}

TEST_F(ConfigTest, InstallationSwitchesToTheInstalledSections) {
  // One file holds both sets of sections. It stays the same for both reads, and only the store
  // changes between them.
  WriteFile("CADRELLE.INI",
            "[Registry]\nAppCurKey=HKEY_LOCAL_MACHINE\nAppRegKey=Software\\Tollmarsh\\Varnholt\\1.00\n"
            "[Info]\nBackGroundBmp=PLAIN.BMP\nCaptionTitle=Plain\nButtons=1\n"
            "[Button1]\nText=Setup,0,0,10,10\nCommand=<setup>\nAct=2\n"
            "[InfoReg]\nBackGroundBmp=REG.BMP\nCaptionTitle=Installed\nButtons=2\n"
            "[ButtonReg1]\nText=Play,0,0,10,10\nCommand=<game>\n"
            "[ButtonReg2]\nText=Quit,0,20,10,10\nCommand=%QUIT\n");
  LauncherSettings plain = Read();
  EXPECT_FALSE(plain.config.Installed);
  EXPECT_EQ(plain.config.BackGroundBmp, "PLAIN.BMP");
  ASSERT_EQ(plain.buttons.size(), 1u);
  EXPECT_EQ(plain.buttons[0].RawCommand, "<setup>");
  EXPECT_EQ(plain.buttons[0].Act, 2);

  // Installed is worked out anew on each Read, so the same file now leads to [InfoReg] and
  // [ButtonReg1] onwards, with their own button count.
  Install();
  LauncherSettings installed = Read();
  EXPECT_TRUE(installed.config.Installed);
  EXPECT_EQ(installed.config.BackGroundBmp, "REG.BMP");
  EXPECT_EQ(installed.config.CaptionTitle, "Installed");
  ASSERT_EQ(installed.buttons.size(), 2u);
  EXPECT_EQ(installed.buttons[0].RawCommand, "<game>");
  EXPECT_EQ(installed.buttons[1].Text, "Quit,0,20,10,10");
}

TEST_F(ConfigTest, ButtonKindDecidesWhichKeysAreRead) {
  // A button's own Bitmap key overrides BitmapButton, which serves only as the default. Button1 is
  // thus a bitmap button despite BitmapButton=0, and Button2 is a text button. Keys of the other
  // kind are left unread, so those fields stay empty rather than becoming "NULL".
  WriteFile("CADRELLE.INI",
            "[Info]\nButtons=3\nBitmapButton=0\n"
            "[Button1]\nBitmap=1\nBMP=a.bmp,,,,1,2,3,4\nText=ignored,0,0,1,1\nFont=2\nAct=259\n"
            "[Button2]\nBMP=ignored\nText=Go,1,2,3,4\nFont=2\nSound=s.wav\nWorkDirectory=<w>\n"
            "[Button3]\n");
  LauncherSettings s = Read();
  ASSERT_EQ(s.buttons.size(), 3u);
  EXPECT_EQ(s.buttons[0].Bmp, "a.bmp,,,,1,2,3,4");
  EXPECT_EQ(s.buttons[0].Text, "");
  EXPECT_EQ(s.buttons[0].Font, 0);
  // 259 is 256 + 3.
  EXPECT_EQ(s.buttons[0].Act, 3);  // a byte: 259 keeps its low 8 bits
  EXPECT_EQ(s.buttons[1].Bmp, "");
  EXPECT_EQ(s.buttons[1].Text, "Go,1,2,3,4");
  EXPECT_EQ(s.buttons[1].Font, 2);
  EXPECT_EQ(s.buttons[1].Sound, "s.wav");
  EXPECT_EQ(s.buttons[1].RawWorkDirectory, "<w>");
  EXPECT_EQ(s.buttons[2].Text, "NULL");
  EXPECT_EQ(s.buttons[2].RawCommand, "NULL");

  // Now the default is the bitmap kind, so Button2, without a Bitmap key of its own, reads BMP and
  // skips Text.
  WriteFile("CADRELLE.INI", "[Info]\nButtons=2\nBitmapButton=1\n[Button2]\nBMP=x\nText=y\n");
  s = Read();
  EXPECT_EQ(s.buttons[1].Bmp, "x");
  EXPECT_EQ(s.buttons[1].Text, "");
}

TEST_F(ConfigTest, FontListEndsAtTheFirstEmptyKey) {
  // Reading stops at the first gap, so font3 is not reached when font2 is missing. The count is
  // also held to the number of buttons and to five: nine buttons and six fonts give 5.
  struct Case {
    const char* info;
    int count;
  } cases[] = {
      {"Buttons=3\nfont1=\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e,16\nfont3=x,12\n", 1},
      {"Buttons=3\nfont1=a,16\nfont2=b,-12\nfont3=c,20\n", 3},
      {"Buttons=1\nfont1=a,16\nfont2=b,12\n", 1},  // no more fonts than buttons
      {"Buttons=9\nfont1=a,1\nfont2=a,2\nfont3=a,3\nfont4=a,4\nfont5=a,5\nfont6=a,6\n", 5},
      {"Buttons=3\nBitmapButton=2\nfont1=a,16\n", 0},  // read only for 0 and 1
      {"Buttons=3\nBitmapButton=1\nfont1=a,16\n", 1},
  };
  for (const Case& c : cases) {
    WriteFile("CADRELLE.INI", std::string("[Info]\n") + c.info);
    LauncherSettings s = Read();
    EXPECT_EQ(s.config.FontCount, c.count) << c.info;
  }
  // FontCount counts the keys that were read, not the fonts that could be made. A refused entry
  // keeps its place as a null pointer so that later fonts keep their numbers, and users of Fonts
  // have to expect null below FontCount.
  WriteFile("CADRELLE.INI", "[Info]\nButtons=4\nfont1=a,16\nfont2=nocomma\nfont3=a,12345\nfont4=a,-14\n");
  LauncherSettings s = Read();
  ASSERT_EQ(s.config.FontCount, 4);
  EXPECT_NE(s.config.Fonts[0], nullptr);
  EXPECT_EQ(s.config.Fonts[1], nullptr);  // refused: no height
  EXPECT_EQ(s.config.Fonts[2], nullptr);  // refused: a height of more than 4 characters
  EXPECT_NE(s.config.Fonts[3], nullptr);
}

TEST_F(ConfigTest, ValuesAreCutToTheirSizes) {
  // Each string is longer than its field. What remains is the field size less one for the
  // terminator: 64 for the title, 14 for the start-up sound, 13 for a button's sound and 128 for a
  // raw command.
  const std::string title(70, 't'), sound(20, 's'), command(200, 'c');
  WriteFile("CADRELLE.INI", "[Setup]\nSound=" + sound + "\n[Info]\nButtons=1\nCaptionTitle=" + title +
                                "\n[Button1]\nSound=" + sound + "\nCommand=" + command + "\n");
  LauncherSettings s = Read();
  EXPECT_EQ(s.config.CaptionTitle, std::string(63, 't'));
  EXPECT_EQ(s.config.Sound, std::string(13, 's'));
  EXPECT_EQ(s.buttons[0].Sound, std::string(12, 's'));
  EXPECT_EQ(s.buttons[0].RawCommand, std::string(127, 'c'));
}

TEST_F(ConfigTest, ARegistryCountNoMemoryCouldHoldFails) {
  WriteFile("CADRELLE.INI", "[Registry]\nRegNum=2000000000\n");
  // Starts at 1 so that the 0 below can only have come from ReadLauncherIni.
  int result = 1;
  Read(&result);
  EXPECT_EQ(result, 0);
}

TEST_F(ConfigTest, RegistryWordsReadTheStore) {
  platform::WriteSetting(place_.registry_store, "Software\\Tollmarsh\\Varnholt\\1.00", "SetupSource", "/media/disc/");
  // Registry words count from 1. Reg2 names a value that is not in the store, which expands to
  // nothing without a message. The literal brackets around %REG2 show that the text on both sides
  // survives.
  WriteFile("CADRELLE.INI",
            "[Registry]\nRegNum=2\n"
            "Reg1=HKEY_LOCAL_MACHINE,Software\\Tollmarsh\\Varnholt\\1.00,SetupSource\n"
            "Reg2=HKEY_LOCAL_MACHINE,Software\\Tollmarsh\\Varnholt\\1.00,Missing\n"
            "[Info]\nButtons=2\n[Button1]\nCommand=<run>\nWorkDirectory=%REG1\n"
            "[Button2]\nCommand=<run>\nWorkDirectory=<[>%REG2<]>\n");
  LauncherSettings s = Read();
  ASSERT_EQ(Resolve(&s), 1);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(s.buttons[0].WorkDirectory, "/media/disc/");
  EXPECT_EQ(s.buttons[1].WorkDirectory, "[]");
}

TEST_F(ConfigTest, RegistryValuesAreBoundedAndTerminated) {
  // The two lengths lie on either side of the limit. A value one byte too long is dropped whole,
  // not cut, and Resolve still succeeds. reg_values counts from 0, so Reg1 is at index 0.
  const std::string fits(launcher::kRegistryValueMax, 'a'), too_long(launcher::kRegistryValueMax + 1, 'b');
  platform::WriteSetting(place_.registry_store, "K", "Fits", fits);
  platform::WriteSetting(place_.registry_store, "K", "TooLong", too_long);
  WriteFile("CADRELLE.INI", "[Registry]\nRegNum=2\nReg1=HKEY_LOCAL_MACHINE,K,Fits\nReg2=HKEY_LOCAL_MACHINE,K,TooLong\n");
  LauncherSettings s = Read();
  ASSERT_EQ(Resolve(&s), 1);
  ASSERT_EQ(s.reg_values.size(), 2u);
  EXPECT_EQ(s.reg_values[0], fits);
  EXPECT_EQ(s.reg_values[1], "");  // does not fit the 1024-byte slot: not read
}

TEST_F(ConfigTest, BadRegistryStringsStopWithTheirMessage) {
  // A bad root name, a missing second comma, and no comma at all. Unlike AppCurKey, an unknown
  // root here does not fall back to HKEY_CLASSES_ROOT but stops Resolve.
  const char* bad[] = {"HKLM,Software,Value", "HKEY_LOCAL_MACHINE,NoSecondComma", "NULL"};
  for (const char* reg : bad) {
    errors_.clear();
    WriteFile("CADRELLE.INI", std::string("[Registry]\nRegNum=1\nReg1=") + reg + "\n");
    LauncherSettings s = Read();
    EXPECT_EQ(Resolve(&s), 0) << reg;
    EXPECT_EQ(errors_, std::vector<std::string>{"REGセクションの記述に誤りがあります"}) << reg;
  }
}

TEST_F(ConfigTest, OverlongExpansionsStopWithTheirMessage) {
  // %REG1 expands to 200 characters, so 100 literal ones reach exactly 300 and 101 go over. The
  // raw commands stay well below the 127 characters that Read keeps; otherwise they would be cut
  // before expansion.
  platform::WriteSetting(place_.registry_store, "K", "V", std::string(200, 'v'));
  const std::string reg = "[Registry]\nRegNum=1\nReg1=HKEY_LOCAL_MACHINE,K,V\n[Info]\nButtons=1\n[Button1]\n";
  const std::string exactly_300 = "Command=%REG1<" + std::string(100, 'x') + ">\n";
  const std::string one_more = "Command=%REG1<" + std::string(101, 'x') + ">\n";
  struct Case {
    std::string button;
    int result;
    const char* message;
  } cases[] = {
      {"Command=%REG1%REG1\n", 0, "構文解析中にﾊﾞｯﾌｧがｵｰﾊﾞｰﾌﾛｰしました。(szCommand)"},
      {one_more, 0, "構文解析中にﾊﾞｯﾌｧがｵｰﾊﾞｰﾌﾛｰしました。(szCommand)"},
      {exactly_300, 1, nullptr},
      {"Command=<x>\nWorkDirectory=%REG1%REG1\n", 0,
       "構文解析中にﾊﾞｯﾌｧがｵｰﾊﾞｰﾌﾛｰしました。(szWorkDirectory)"},
  };
  for (const Case& c : cases) {
    errors_.clear();
    WriteFile("CADRELLE.INI", reg + c.button);
    LauncherSettings s = Read();
    EXPECT_EQ(Resolve(&s), c.result) << c.button;
    // A null message marks the case that has to succeed. In the failing cases the partly expanded
    // values must still respect their limits.
    if (c.message) {
      EXPECT_EQ(errors_, std::vector<std::string>{c.message});
      EXPECT_LE(s.buttons[0].Command.size(), launcher::kExpandedCommandMax);
      EXPECT_LE(s.buttons[0].WorkDirectory.size(), launcher::kExpandedWorkDirectoryMax);
    } else {
      EXPECT_TRUE(errors_.empty());
      EXPECT_EQ(s.buttons[0].Command.size(), launcher::kExpandedCommandMax);
    }
  }
}

TEST_F(ConfigTest, UnknownWordShowsItsMessageAndCutsTheValue) {
  // An unknown word is milder than an overlong value: Resolve still returns 1. The text before the
  // word is kept and everything from it on is dropped, so <b> is lost too. The message quotes the
  // raw remainder, starting at the word.
  WriteFile("CADRELLE.INI", "[Info]\nButtons=1\n[Button1]\nCommand=<a>%HOME<b>\n");
  LauncherSettings s = Read();
  EXPECT_EQ(Resolve(&s), 1);
  EXPECT_EQ(s.buttons[0].Command, "a");
  EXPECT_EQ(errors_, std::vector<std::string>{"QUENMOR.INIﾌｧｲﾙの予約語記述に誤りがあります。\n %HOME<b>"});
}

TEST_F(ConfigTest, OnlyTheCommandDecidesTheEnabledFlag) {
  // In WorkDirectory the same word is accepted without failing, but it leaves the button enabled.
  WriteFile("CADRELLE.INI",
            "[Info]\nButtons=2\n[Button1]\nCommand=%DISABLE\n[Button2]\nCommand=<x>\nWorkDirectory=%DISABLE\n");
  LauncherSettings s = Read();
  ASSERT_EQ(Resolve(&s), 1);
  EXPECT_EQ(s.buttons[0].Enabled, 0);
  EXPECT_EQ(s.buttons[1].Enabled, 1);
}

TEST_F(ConfigTest, FolderWordsFollowTheLauncherFolderAndSettings) {
  // Only WindowsFolder is overridden, so SystemFolder shows its default.
  platform::WriteSetting(place_.launcher_store, "Folders", "WindowsFolder", "/opt/win");
  const launcher::LaunchDirs d = launcher::MakeLaunchDirs(place_.folder, place_.launcher_store);
  EXPECT_EQ(d.WindowsFolder, "/opt/win");
  EXPECT_EQ(d.SystemFolder, "/usr/lib");
  // The launcher folder's text ends in a slash, while SourceFolder has none. DriveRoot keeps its
  // slash and has to be a leading part of the launcher folder.
  EXPECT_EQ(d.SourceFolder + "/", place_.folder.text);
  ASSERT_FALSE(d.DriveRoot.empty());
  EXPECT_EQ(d.DriveRoot.back(), '/');
  EXPECT_EQ(place_.folder.text.compare(0, d.DriveRoot.size(), d.DriveRoot), 0);
}

}  // namespace
