// The launcher window: start-up, text buttons, every "Act", the background
// picture's failures, the frame and the reload after a waited-for start.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <thread>

#include "launcher/push_button.h"
#include "launcher_fixture.h"
#include "mkmedia/bmp_writer.h"
#include "platform/clocked_audio_device.h"

namespace {

using namespace launcher_test;
using launcher::PushButton;

// The whole text of the one box expected when the starter returns 0. The blank line between its
// two sentences is part of the match.
constexpr const char* kStartFailed = "エラーが発生しました。\n\n処理を中断します。";

// Each test writes its own CADRELLE.INI, starts the launcher on a headless system and drives it by
// queueing input and then calling Run(). SetUp() leaves a navy 200 x 100 BACK.BMP for the INI to
// name, and those two sizes are behind the window and pixel numbers below.
class WindowTest : public LauncherTest {
 protected:
  // The base comes first because WriteBmp() puts the picture in the folder that the base fixture
  // works in.
  void SetUp() override {
    LauncherTest::SetUp();
    WriteBmp("BACK.BMP", 200, 100, kNavy);
  }
  // One text button at 10,10 (60 x 20) with the given lines of its section.
  void WriteIni(const std::string& button, const std::string& info = "") {
    // The info text lands while [Info] is still open, so it may add keys there or open a section
    // of its own such as [Setup]. The button text comes last and so belongs to [Button1]. Both
    // pieces have to end with a newline, or the next header or key would run on from their last
    // line. The button covers x 10 to 69 and y 10 to 29, so 20,20 hits it and 150,80 misses it
    // while still on the picture.
    WriteFile("CADRELLE.INI", "[Info]\nBackGroundBmp=BACK.BMP\nCaptionTitle=Menu\nButtons=1\n" + info +
                                  "[Button1]\nText=Go,10,10,60,20\n" + button);
  }
  // Null when the slot is empty and also when its window is not a PushButton, so tests check it
  // before the first use. It is looked up again at each call, which matters after a reload has put
  // other buttons in the slots.
  PushButton* Button(int i) { return dynamic_cast<PushButton*>(L().GetLaunchButtonWindow(i)); }
  // This just queues the message, with its other fields at their defaults. The launcher acts on it
  // in the next Run().
  void Post(platform::MessageKind kind) {
    platform::Message m;
    m.kind = kind;
    sys().QueueInput(m);
  }
};

TEST_F(WindowTest, EveryActAndCommandKind) {
  struct Case {
    // Written as in the INI. The angle brackets are not passed on and %SPACE becomes a blank, so
    // <prog>%SPACE<arg> reaches the starter as "prog arg".
    const char* command;
    int act;
    int result;  // of the starter
    size_t starts;
    // Whether the starter was asked to report the program's end. Of these rows just the one that
    // really starts with Act=2 asks for it.
    bool watched;
    bool alive;
    // Stays true in the rows where the window has gone as well. It turns false just while a
    // program is waited for, so %NONE with Act=2 leaves it true.
    bool close_enabled;
    bool error;
  } cases[] = {
      {"<prog>%SPACE<arg>", 0, 1, 1, false, false, true, false},  // start and close
      {"%QUIT", 0, 1, 0, false, false, true, false},         // closes without a start
      {"%NONE", 0, 1, 0, false, false, true, false},
      {"<prog>", 1, 1, 1, false, true, true, false},  // start and stay
      {"%QUIT", 1, 1, 0, false, true, true, false},   // does nothing
      {"<prog>", 2, 1, 1, true, true, false, false},  // start and wait
      {"%NONE", 2, 1, 0, false, true, true, false},
      {"<prog>", 3, 1, 1, false, true, true, false},  // a text button takes 3 as 1
      {"<prog>", 0, 0, 1, false, true, true, true},   // a failed start keeps the launcher
      {"<prog>", 1, 0, 1, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " act " + std::to_string(c.act) + " result " + std::to_string(c.result));
    // The log is shared through the fixture. Clearing it makes calls.size() count this row's
    // starts alone, and the result has to be set before the click that asks for it.
    log_ = StartLog{};
    log_.result = c.result;
    WriteIni("Command=" + std::string(c.command) + "\nWorkDirectory=<dir>\nAct=" + std::to_string(c.act) + "\n");
    platform::Install(std::make_unique<platform::HeadlessSystem>());
    // Install() has put another system in place, so sys_ must be fetched again. Otherwise sys()
    // would still refer to the one from the row before.
    sys_ = static_cast<platform::HeadlessSystem*>(platform::Current());
    ASSERT_TRUE(Start());
    Click(20, 20);
    Run();
    // An ASSERT, because calls[0] is read below whenever a start is expected.
    ASSERT_EQ(log_.calls.size(), c.starts);
    if (c.starts) {
      EXPECT_EQ(log_.calls[0].command, std::string(c.command).find("arg") != std::string::npos ? "prog arg" : "prog");
      EXPECT_EQ(log_.calls[0].folder, "dir");
      EXPECT_EQ(log_.calls[0].watched, c.watched);
    }
    EXPECT_EQ(L().WindowAlive(), c.alive);
    EXPECT_EQ(L().CloseEnabled(), c.close_enabled);
    // The whole list is compared, so a second box, or a box in a row without an error, fails too.
    EXPECT_EQ(BoxTexts(), c.error ? std::vector<std::string>{kStartFailed} : std::vector<std::string>{});
    // The launcher goes before the next row replaces the system it was started on.
    launcher_.reset();
  }
}

// With a result of 0 there is no program to wait for, and no end message is posted here. The
// button and the close box therefore have to come back within the same Run() that handled the
// click.
TEST_F(WindowTest, FailedWaitedStartShowsItsMessageAndComesBack) {
  log_.result = 0;
  WriteIni("Command=<setup>\nAct=2\n");
  ASSERT_TRUE(Start());
  Click(20, 20);
  Run();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kStartFailed});
  EXPECT_TRUE(L().CloseEnabled());
  ASSERT_NE(Button(0), nullptr);
  EXPECT_TRUE(Button(0)->WindowEnabled());
}

TEST_F(WindowTest, WaitedStartHoldsTheWindowUntilTheProgramEndsThenReloadsInstalled) {
  // Another size and colour than BACK.BMP, so that the checks after the reload can tell the two
  // pictures apart.
  WriteBmp("REG.BMP", 240, 120, kYellow, 24);
  WriteFile("CADRELLE.INI",
            "[Registry]\nAppCurKey=HKEY_LOCAL_MACHINE\nAppRegKey=Software\\Tollmarsh\\Varnholt\\1.00\n"
            "[Info]\nBackGroundBmp=BACK.BMP\nCaptionTitle=Plain\nButtons=1\n"
            "[Button1]\nText=Setup,10,10,60,20\nCommand=<setup>\nAct=2\n"
            "[InfoReg]\nBackGroundBmp=REG.BMP\nCaptionTitle=Installed\nButtons=2\n"
            "[ButtonReg1]\nText=Play,10,10,60,20\nCommand=<game>\nAct=0\n"
            "[ButtonReg2]\nText=Quit,10,40,60,20\nCommand=%QUIT\n");
  // Set before the click because it runs while the starter is being called. The store is then
  // already changed when the launcher reads its settings again.
  log_.on_start = [this] { Install(); };  // what the set-up program does
  ASSERT_TRUE(Start());
  EXPECT_EQ(sys().WindowTitle(), "Plain");
  Click(20, 20);
  Run();
  ASSERT_EQ(log_.calls.size(), 1u);
  // The starter has returned, yet the window is still held. It is the end message, not the return
  // of the start, that releases it.
  EXPECT_FALSE(L().CloseEnabled());
  EXPECT_FALSE(Button(0)->WindowEnabled());

  Post(platform::MessageKind::kCloseCommand);  // the close box does nothing now
  Click(20, 20);                               // nor does the button
  Run();
  EXPECT_TRUE(L().WindowAlive());
  EXPECT_EQ(log_.calls.size(), 1u);

  // The test starter runs no real process, so the end of the program is posted by hand.
  sys().PostMessage(launcher::ProgramEndedMessage());
  Run();
  EXPECT_TRUE(L().Settings().config.Installed);
  EXPECT_TRUE(L().CloseEnabled());
  EXPECT_EQ(sys().WindowTitle(), "Installed");
  // 240 is the width of REG.BMP, where BACK.BMP gave 200, so the window was sized anew and not
  // merely painted over.
  EXPECT_EQ(sys().Screen().Width(), 240);
  // Row 100 lies below the first picture, whose rows end at 99, and the point is clear of both
  // buttons.
  EXPECT_EQ(ScreenAt(150, 100), Pixel(kYellow));
  // The plain sections have a single button, so a second one can come just from [ButtonReg2].
  ASSERT_NE(Button(1), nullptr);
  EXPECT_EQ(Button(0)->Caption(), "Play");
  EXPECT_TRUE(Button(0)->WindowEnabled());

  // The same message that did nothing during the wait now closes the window.
  Post(platform::MessageKind::kCloseCommand);
  Run();
  EXPECT_FALSE(L().WindowAlive());
}

// The first INI is good, so Start() succeeds. The starter's hook then overwrites it with a Reg1
// entry that is refused, which the launcher meets when the end message makes it read the file
// again. It shows the same box as a bad entry at start-up, and the window closes without any close
// request.
TEST_F(WindowTest, ReloadThatFailsClosesTheLauncher) {
  WriteIni("Command=<setup>\nAct=2\n");
  log_.on_start = [this] {
    WriteFile("CADRELLE.INI", "[Registry]\nRegNum=1\nReg1=HKLM,x,y\n[Info]\nBackGroundBmp=BACK.BMP\n");
  };
  ASSERT_TRUE(Start());
  Click(20, 20);
  Run();
  sys().PostMessage(launcher::ProgramEndedMessage());
  Run();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"REGセクションの記述に誤りがあります"});
  EXPECT_FALSE(L().WindowAlive());
}

// Pressed() follows whether the pointer is over the button, and the place of the release decides
// the start. Each half moves out to 150,80. The first lets go there and starts nothing, the second
// comes back to 30,25 and starts once.
TEST_F(WindowTest, TextButtonFollowsThePointerWhileHeld) {
  WriteIni("Command=<prog>\nAct=1\n");
  ASSERT_TRUE(Start());
  Down(20, 20);
  Run();
  // The press has to be seen first, otherwise the later check for not pressed would prove nothing.
  ASSERT_TRUE(Button(0)->Pressed());
  Move(150, 80);
  Run();
  EXPECT_FALSE(Button(0)->Pressed());
  Up(150, 80);
  Run();
  EXPECT_TRUE(log_.calls.empty());

  // The four inputs are queued together and handled in order by one Run(), so leaving the button
  // midway must not cancel the hold.
  Down(20, 20);
  Move(150, 80);
  Move(30, 25);
  Up(30, 25);
  Run();
  EXPECT_EQ(log_.calls.size(), 1u);
  EXPECT_FALSE(Button(0)->Pressed());
}

// %DISABLE in front of a command still makes the button, but with its window disabled. The null
// check keeps that apart from a button that was never made.
TEST_F(WindowTest, DisabledTextButtonTakesNoClicks) {
  WriteIni("Command=%DISABLE<prog>\nAct=1\n");
  ASSERT_TRUE(Start());
  ASSERT_NE(Button(0), nullptr);
  EXPECT_FALSE(Button(0)->WindowEnabled());
  Click(20, 20);
  Run();
  EXPECT_TRUE(log_.calls.empty());
  EXPECT_FALSE(Button(0)->Pressed());
}

// Font= counts from 1, so Font=2 is Fonts[1]. Button 1 names no font and button 3 asks for the
// fourth of two, and both get the system font.
TEST_F(WindowTest, TextButtonFonts) {
  WriteFile("CADRELLE.INI",
            "[Info]\nBackGroundBmp=BACK.BMP\nButtons=3\nfont1=a,16\nfont2=b,-12\n"
            "[Button1]\nText=One,0,0,50,20\n[Button2]\nText=Two,0,30,50,20\nFont=2\n"
            "[Button3]\nText=Three,0,60,50,20\nFont=4\n");
  ASSERT_TRUE(Start());
  // Without this, the comparisons with SystemFont() below would also hold if both sides were null.
  ASSERT_NE(L().SystemFont(), nullptr);
  EXPECT_EQ(Button(0)->GetFont(), L().SystemFont());
  EXPECT_EQ(Button(1)->GetFont(), L().Settings().config.Fonts[1].get());
  // The line before would pass with null on both sides, so the font itself is checked too.
  EXPECT_NE(Button(1)->GetFont(), nullptr);
  EXPECT_EQ(Button(2)->GetFont(), L().SystemFont());  // beyond the fonts read
}

TEST_F(WindowTest, TextButtonSoundPlaysToItsEndBeforeTheStart) {
  WriteWav("PUSH.WAV", 250);
  WriteIni("Sound=PUSH.WAV\nCommand=<prog>\nAct=1\n");
  ASSERT_TRUE(Start());
  uint32_t started_at = 0;
  // The hook notes the clock at the moment of the start. It holds references to locals of this
  // test, so it must not be called after the test returns.
  log_.on_start = [&] { started_at = sys().Ticks(); };
  const uint32_t before = sys().Ticks();
  Click(20, 20);
  Run();
  // This has to come before the time check. If the hook had not run, started_at would still be 0
  // and the unsigned difference could wrap to a huge value that passes.
  ASSERT_EQ(log_.calls.size(), 1u);
  EXPECT_GE(started_at - before, 250u);
}

TEST_F(WindowTest, MalformedTextValueMakesNoButton) {
  // In turn: a number too few, a number too many, an x that is no number, an x of six digits, and
  // a text of 34 characters followed by four good numbers.
  const char* values[] = {"Go,10,10,60", "Go,10,10,60,20,5", "Go,x,10,60,20", "Go,123456,10,60,20",
                          "0123456789012345678901234567890123,0,0,1,1"};
  for (const char* v : values) {
    WriteFile("CADRELLE.INI", std::string("[Info]\nBackGroundBmp=BACK.BMP\nButtons=1\n[Button1]\nText=") + v + "\n");
    // A bad Text= value does not stop the launcher. It starts, and the slot stays empty.
    ASSERT_TRUE(Start()) << v;
    EXPECT_EQ(L().GetLaunchButtonWindow(0), nullptr) << v;
  }
}

// Each row puts one unusable BACK.BMP in place and expects Start() to fail with exactly one box.
// The damaged pictures are made from good ones by changing header fields. The file header takes 14
// bytes, so an offset of 14 + n is byte n of the info header.
TEST_F(WindowTest, BackgroundFailuresShowTheirMessageAndClose) {
  mkmedia::Canvas c(8, 4, kRed);
  std::vector<uint8_t> transformed = mkmedia::EncodeBmp(c, mkmedia::BmpOptions{8, true});
  std::vector<uint8_t> rle = mkmedia::EncodeBmp(c, mkmedia::BmpOptions{8, false});
  // The pixels stay uncompressed, so the header field alone has to cause the refusal.
  rle[14 + 16] = 1;  // compression: RLE8
  // A 16-bit picture: no colour table and no palette can be made for it.
  std::vector<uint8_t> deep = mkmedia::EncodeBmp(c, mkmedia::BmpOptions{24, false});
  // Low byte of the bit count, turned from 24 into 16. The high byte is 0 already.
  deep[14 + 14] = 16;
  // The four bytes of the image size. Zero is allowed for an uncompressed bitmap, and the size
  // written for 24 bits no longer fits.
  deep[14 + 20] = deep[14 + 21] = deep[14 + 22] = deep[14 + 23] = 0;
  // Joined without a separator, since the folder text already ends with one.
  const std::string path = place_.folder.text + "BACK.BMP";
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string message;
  } cases[] = {
      {"missing", {}, "ファイルがオ－プンできません  '" + path + "'"},
      {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'},
       path + " は正しいＤＩＢ形式のファイルではありません"},
      {"transformed header", transformed, path + " は正しいＤＩＢ形式のファイルではありません"},
      {"compressed", rle, "ＲＬＥファイルの読み込みができませんでした。\nTollmarsh CD-ROMｻﾎﾟｰﾄｾﾝﾀｰにご連絡ください。"},
      {"16 bits", deep, "メモリ不足によりパレットが作成できません。\nWindwosを再起動後、再度CD-ROMを挿入してください"},
  };
  for (const Case& c : cases) {
    platform::Install(std::make_unique<platform::HeadlessSystem>());
    sys_ = static_cast<platform::HeadlessSystem*>(platform::Current());
    // SetUp() or the row before may have left a picture. Removing it first lets the row with no
    // bytes stand for a missing file.
    std::filesystem::remove(dir_ / "BACK.BMP");
    if (!c.bytes.empty()) WriteBytes("BACK.BMP", c.bytes);
    WriteIni("Command=<prog>\n");
    EXPECT_FALSE(Start()) << c.what;
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message}) << c.what;
    // L() can still be asked here because a failed Start() leaves the launcher object in place.
    EXPECT_FALSE(L().BackgroundReady()) << c.what;
    launcher_.reset();
  }
}

// The folder Pics\Title is never made, so the picture cannot be opened. The box shows the INI's
// backslashes as slashes.
TEST_F(WindowTest, MessagesNameAPathWithSlashes) {
  WriteFile("CADRELLE.INI", "[Info]\nBackGroundBmp=Pics\\Title\\BACK.BMP\nButtons=0\n");
  EXPECT_FALSE(Start());
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"ファイルがオ－プンできません  '" + place_.folder.text + "Pics/Title/BACK.BMP'"});
}

// The file on disk is BACK.BMP. On a file system that tells case apart, opening the INI's spelling
// as it stands would fail.
TEST_F(WindowTest, BackgroundNameIsFoundInAnyCase) {
  WriteFile("CADRELLE.INI", "[Info]\nBackGroundBmp=back.bmp\nButtons=0\n");
  EXPECT_TRUE(Start());
  EXPECT_TRUE(L().BackgroundReady());
}

// With a caption, the outer size is the picture plus 10 by 28, and client and window are the
// picture itself: 200 x 100 gives 210 x 128 outside. Without one, outer and window are both the
// picture plus 4 each way and the client area is the picture less 2: 204 x 104 around 198 x 98.
TEST_F(WindowTest, WindowSizeFormulas) {
  struct Case {
    int w, h;
    bool caption;
    platform::Size outer, client, window;
  } cases[] = {
      {200, 100, true, {210, 128}, {200, 100}, {200, 100}},
      {200, 100, false, {204, 104}, {198, 98}, {204, 104}},
      {640, 480, false, {644, 484}, {638, 478}, {644, 484}},
  };
  for (const Case& c : cases) {
    const launcher::WindowFrame f = launcher::FitFrame(c.w, c.h, c.caption);
    EXPECT_EQ(f.outer, c.outer) << c.w << "x" << c.h << " " << c.caption;
    EXPECT_EQ(f.client, c.client);
    EXPECT_EQ(f.window, c.window);
  }
}

// The screen here is 200 x 100, the picture's own size, so the title bar takes no pixels from it
// and 0,0 is already picture.
TEST_F(WindowTest, CaptionedWindowIsThePictureUnderATitleBar) {
  WriteIni("Command=<prog>\n", "");
  ASSERT_TRUE(Start());
  EXPECT_TRUE(sys().WindowHasTitleBar());
  EXPECT_EQ(sys().WindowTitle(), "Menu");
  EXPECT_EQ(sys().Screen().Width(), 200);
  EXPECT_EQ(sys().Screen().Height(), 100);
  EXPECT_EQ(ScreenAt(0, 0), Pixel(kNavy));
  EXPECT_EQ(ScreenAt(199, 99), Pixel(kNavy));
}

TEST_F(WindowTest, PopupIsThePicturePlusOneEdgeAndTwoPixels) {
  // CaptionTitle is set on purpose, since a popup must leave the window title empty all the same.
  WriteFile("CADRELLE.INI", "[Setup]\nCaption=0\n[Info]\nBackGroundBmp=BACK.BMP\nCaptionTitle=Menu\nButtons=1\n"
                            "[Button1]\nText=Go,10,10,60,20\nCommand=<prog>\nAct=1\n");
  ASSERT_TRUE(Start());
  EXPECT_FALSE(sys().WindowHasTitleBar());
  EXPECT_EQ(sys().WindowTitle(), "");
  // 200 + 4 by 100 + 4, as FitFrame() gives for a window without a caption.
  EXPECT_EQ(sys().Screen().Width(), 204);
  EXPECT_EQ(sys().Screen().Height(), 104);
  EXPECT_EQ(ScreenAt(0, 0), Pixel(0x000000));    // border
  EXPECT_EQ(ScreenAt(1, 1), Pixel(0x808080));    // sunken edge
  // The right-hand edge, one pixel inside the border. Dark at the top left and light at the right
  // is what makes the frame look sunken.
  EXPECT_EQ(ScreenAt(202, 50), Pixel(0xFFFFFF));
  EXPECT_EQ(ScreenAt(3, 3), Pixel(kNavy));       // the client area starts here
  // Mouse positions count from the client area.
  Click(3 + 20, 3 + 20);
  Run();
  EXPECT_EQ(log_.calls.size(), 1u);
}

TEST_F(WindowTest, ConversionShowsTheWaitCursorAndPutsItBack) {
  WriteIni("Command=<prog>\n");
  ASSERT_TRUE(Start());
  // Start() is over by now, so the count is what shows that the wait cursor was up meanwhile. The
  // next check shows it was taken down again.
  EXPECT_GE(sys().WaitCursorCount(), 1);
  EXPECT_EQ(sys().CurrentCursor(), platform::Cursor::kArrow);
}

TEST_F(WindowTest, SecondCopyBringsTheFirstToTheFront) {
  WriteIni("Command=<prog>\n");
  // Set before InitLauncher(), which is where the launcher looks for another copy and gives up
  // with 0 before opening a window.
  sys().SetOtherInstanceRunning(true);
  launcher_ = MakeLauncher();
  EXPECT_EQ(launcher_->InitLauncher(), 0);
  EXPECT_TRUE(sys().OtherInstanceRaised());
  EXPECT_FALSE(sys().WindowOpen());
}

// Main() covers start-up and the message loop in one call, so its return value is the exit status
// and no Run() is needed.
TEST_F(WindowTest, StartupErrorsEndBeforeAWindowExists) {
  WriteFile("CADRELLE.INI", "[Registry]\nRegNum=1\nReg1=HKEY_NOWHERE,a,b\n[Info]\nBackGroundBmp=BACK.BMP\n");
  launcher_ = MakeLauncher();
  EXPECT_EQ(launcher_->Main(), 1);  // an end on an error is a failure
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"REGセクションの記述に誤りがあります"});
  EXPECT_FALSE(sys().WindowOpen());
}

TEST_F(WindowTest, AnUnusableIniFileIsNamedAndEndsTheLauncherWithAFailure) {
  struct Case {
    const char* what;
    // Makes CADRELLE.INI the way the row wants it. The first row does nothing, so the file stays
    // missing.
    std::function<void()> make;
  } cases[] = {
      {"missing", [] {}},
      {"empty", [this] { WriteFile("CADRELLE.INI", ""); }},
      {"over-size", [this] { WriteFile("CADRELLE.INI", "[Info]\n" + std::string((1 << 20) + 1, ';')); }},
      {"a folder", [this] { std::filesystem::create_directories(dir_ / "CADRELLE.INI"); }},
  };
  for (const Case& c : cases) {
    platform::Install(std::make_unique<platform::HeadlessSystem>());
    sys_ = static_cast<platform::HeadlessSystem*>(platform::Current());
    // remove_all() takes a file or a folder and does not mind when there is neither.
    std::filesystem::remove_all(dir_ / "CADRELLE.INI");
    c.make();
    launcher_ = MakeLauncher();
    testing::internal::CaptureStderr();
    EXPECT_EQ(launcher_->Main(), 1) << c.what;
    // The text is dropped, but the call has to be made: the test library allows one capture at a
    // time, so the next row could not begin its own.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"ファイルがオ－プンできません  '" + place_.folder.text + "CADRELLE.INI'"})
        << c.what;
    launcher_.reset();
  }
}

TEST_F(WindowTest, LeavingTheFrontToARunningCopyIsNoFailure) {
  WriteIni("Command=<prog>\n");
  sys().SetOtherInstanceRunning(true);
  launcher_ = MakeLauncher();
  // InitLauncher() stops with 0 in this case, yet Main() still reports success, where a bad
  // registry entry or INI file gives 1.
  EXPECT_EQ(launcher_->Main(), 0);
  EXPECT_TRUE(BoxTexts().empty());
}

// A start that ends the launcher leaves one line on standard error; a start
// that works, or that raises the running copy, leaves none.
TEST_F(WindowTest, EachFailedStartSaysWhyInOneLine) {
  struct Case {
    const char* what;
    std::string ini;
    bool other_copy;
    const char* says;  // null: nothing
  } cases[] = {
      {"started", "[Info]\nBackGroundBmp=BACK.BMP\nButtons=0\n", false, nullptr},
      {"second copy", "[Info]\nBackGroundBmp=BACK.BMP\nButtons=0\n", true, nullptr},
      {"too many registry strings", "[Registry]\nRegNum=70000\n", false, "RegNum"},
      {"bad registry string", "[Registry]\nRegNum=1\nReg1=HKEY_NOWHERE,a,b\n[Info]\nBackGroundBmp=BACK.BMP\n", false,
       "cannot be used"},
      {"no background", "[Info]\nBackGroundBmp=Pics\\NONE.BMP\nButtons=0\n", false, "Pics/NONE.BMP"},
  };
  for (const Case& c : cases) {
    platform::Install(std::make_unique<platform::HeadlessSystem>());
    sys_ = static_cast<platform::HeadlessSystem*>(platform::Current());
    sys().SetOtherInstanceRunning(c.other_copy);
    WriteFile("CADRELLE.INI", c.ini);
    // The capture starts before the launcher is made and ends after Run(), so a line from any step
    // in between is counted.
    testing::internal::CaptureStderr();
    launcher_ = MakeLauncher();
    if (launcher_->InitLauncher() && launcher_->CreateMainWindow()) Run();
    const std::string err = testing::internal::GetCapturedStderr();
    if (!c.says) {
      EXPECT_EQ(err, "") << c.what;
    } else {
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
      EXPECT_NE(err.find(c.says), std::string::npos) << c.what << ": " << err;
      // With position 0, rfind() can match just at the very start, so this asks for the prefix and
      // not for the word somewhere in the line.
      EXPECT_EQ(err.rfind("cadrelle: ", 0), 0u) << c.what << ": " << err;
    }
    launcher_.reset();
  }
}

TEST_F(WindowTest, StartupSoundPlays) {
  WriteWav("OPEN.WAV", 200);
  WriteFile("CADRELLE.INI", "[Setup]\nSound=OPEN.WAV\n[Info]\nBackGroundBmp=BACK.BMP\nButtons=0\n");
  ASSERT_TRUE(Start());
  auto* device = dynamic_cast<platform::ClockedAudioDevice*>(&sys().Audio());
  ASSERT_NE(device, nullptr);
  // Drops what was captured during the start. The samples looked at below come from the 100 ms
  // that follow, half the length of the sound.
  device->ClearCapture();
  sys().Advance(100);
  const std::vector<int16_t> heard = device->Captured();
  ASSERT_FALSE(heard.empty());
  int16_t loudest = 0;
  for (int16_t s : heard) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(s)));
  // Silence is captured as samples too, so a list that is not empty does not yet show that the
  // sound is playing.
  EXPECT_GT(loudest, 1000);
}

// Alt+F4 and the close box reach the launcher as the desktop's request to
// close; a close it posts itself ends it the same way, framed or not.
TEST_F(WindowTest, EveryWayOfClosingEndsTheLauncher) {
  for (const char* caption : {"1", "0"}) {
    for (auto kind : {platform::MessageKind::kCloseCommand, platform::MessageKind::kClose}) {
      SCOPED_TRACE(std::string("Caption=") + caption + " kind " + std::to_string(static_cast<int>(kind)));
      platform::Install(std::make_unique<platform::HeadlessSystem>());
      sys_ = static_cast<platform::HeadlessSystem*>(platform::Current());
      // The [Setup] header goes in through the info text. It ends [Info] after the keys have been
      // written there, and [Button1] follows it.
      WriteIni("Command=<prog>\n", std::string("[Setup]\nCaption=") + caption + "\n");
      ASSERT_TRUE(Start());
      EXPECT_EQ(sys().WindowHasTitleBar(), caption[0] == '1');
      Post(kind);
      Run();
      // Three things have to agree: the launcher's own window is gone, its loop is told to stop,
      // and the system has no window open.
      EXPECT_FALSE(L().WindowAlive());
      EXPECT_TRUE(L().Quit());
      EXPECT_FALSE(sys().WindowOpen());
      launcher_.reset();
    }
  }
}

// A signal reaches the launcher as a quit message: unlike the close box it
// ends the launcher also while a started program is waited for or a button
// is held down.
TEST_F(WindowTest, AQuitEndsTheLauncherInEveryState) {
  struct Case {
    const char* state;
    const char* act;
    bool hold;
  } cases[] = {{"idle", "1", false}, {"waiting for its program", "2", false}, {"button held", "1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    platform::Install(std::make_unique<platform::HeadlessSystem>());
    sys_ = static_cast<platform::HeadlessSystem*>(platform::Current());
    WriteIni(std::string("Command=<prog>\nAct=") + c.act + "\n");
    ASSERT_TRUE(Start());
    if (std::string(c.act) == "2") {
      Click(20, 20);
      Run();
      // Makes sure that the wait has really begun, or the row would just repeat the idle case.
      ASSERT_FALSE(L().CloseEnabled());
    }
    // No release follows. The quit is queued behind the press, so it arrives while the button is
    // held.
    if (c.hold) Down(20, 20);
    Post(platform::MessageKind::kQuit);
    Run();
    EXPECT_TRUE(L().Quit());
    launcher_.reset();
  }
}

// The click and the close are queued together, so the one logged call shows that the start was
// made before the close took effect.
TEST_F(WindowTest, CloseBoxEndsTheLauncherAndItsStartedProgramsKeepRunning) {
  WriteIni("Command=<prog>\nAct=1\n");
  ASSERT_TRUE(Start());
  Click(20, 20);
  Post(platform::MessageKind::kCloseCommand);
  Run();
  EXPECT_EQ(log_.calls.size(), 1u);
  EXPECT_FALSE(L().WindowAlive());
  EXPECT_TRUE(L().Quit());
  EXPECT_FALSE(sys().WindowOpen());
}

// WaitMessage() is called directly, not through Run(), so that a single wait can be measured. It
// passes no time limit of its own, and the test clock jumps to the hover timer in one sleep.
TEST_F(WindowTest, AnIdleLauncherSleepsToItsHoverTimer) {
  WriteIni("Command=%NONE\n");
  ASSERT_TRUE(Start());
  // Taken after Start(), so that waits made during start-up do not count.
  const int before = sys().WaitCount();
  const uint32_t t0 = sys().Ticks();
  platform::Message m;
  ASSERT_TRUE(L().WaitMessage(&m));
  EXPECT_EQ(m.kind, platform::MessageKind::kTimer);
  EXPECT_EQ(sys().WaitCount() - before, 1) << "one sleep, straight to the timer";
  EXPECT_EQ(sys().LastWaitTimeout(), platform::kWaitForever);
  EXPECT_EQ(sys().Ticks() - t0, launcher::kHoverTimerMs);
}

TEST_F(WindowTest, APostFromTheWaitThreadWakesTheLauncher) {
  WriteIni("Command=%NONE\n");
  ASSERT_TRUE(Start());
  // The thread below sleeps in real time, so the launcher has to wait in real time too. Start-up
  // has already run on the test clock.
  sys().UseRealClock();
  std::thread poster([this] {
    // 40 ms, which gives the launcher time to fall asleep before the post.
    usleep(40 * 1000);
    platform::Message move;
    move.kind = platform::MessageKind::kMouseMove;
    move.x = 5;
    move.y = 6;
    sys().PostMessage(move);
  });
  const int before = sys().WaitCount();
  platform::Message m;
  // An EXPECT and not an ASSERT: leaving the test here would destroy a thread that has not been
  // joined, and that ends the whole program.
  EXPECT_TRUE(L().WaitMessage(&m));
  poster.join();
  EXPECT_EQ(m.kind, platform::MessageKind::kMouseMove);
  // A loop that woke up again and again to look for messages would count many more waits in 40 ms.
  EXPECT_LE(sys().WaitCount() - before, 3) << "it slept until the post";
}

}  // namespace
