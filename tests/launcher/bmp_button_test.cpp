// The bitmap buttons' state machine, driven by scripted mouse input.
#include "launcher/bmp_button.h"
#include "launcher_fixture.h"

namespace {

using namespace launcher_test;
using launcher::BmpButton;
using launcher::BmpButtonGroup;

// Three buttons across a 160 x 60 picture: 1 and 2 start programs, 3 is
// disabled. The state pictures are red, green, blue and grey.
class BmpButtonTest : public LauncherTest {
 protected:
  // The pictures have to be on disk before Start, and their 40 x 20 size matches the button
  // rectangles in WriteIni.
  void SetUp() override {
    LauncherTest::SetUp();
    WriteBmp("BACK.BMP", 160, 60, kNavy);
    WriteBmp("N.BMP", 40, 20, kRed);
    WriteBmp("P.BMP", 40, 20, kGreen);
    WriteBmp("H.BMP", 40, 20, kBlue);
    WriteBmp("D.BMP", 40, 20, kGrey);
  }
  // Only the first button varies. BMP lists the normal, pressed, hot and disabled pictures, then
  // x, y, width and height, so the buttons cover x 10-49, 60-99 and 110-149 in rows 10-29. The
  // argument must end with a newline, because the next section header follows it directly. Call
  // this before Start, which reads the file.
  void WriteIni(const std::string& button1 = "BMP=N.BMP,P.BMP,H.BMP,D.BMP,10,10,40,20\nCommand=<prog>\nAct=1\n") {
    WriteFile("CADRELLE.INI",
              "[Info]\nBackGroundBmp=BACK.BMP\nBitmapButton=1\nButtons=3\n"
              "[Button1]\n" + button1 +
              "[Button2]\nBMP=N.BMP,P.BMP,H.BMP,D.BMP,60,10,40,20\nCommand=<other>\nAct=1\n"
              "[Button3]\nBMP=N.BMP,P.BMP,H.BMP,D.BMP,110,10,40,20\nCommand=%DISABLE\nAct=1\n");
  }
  // Indexes start at 0, so [Button1] is State(0).
  uint8_t State(int i) { return L().BmpButtons().GetBmpBtnState(i); }
  // Null when the launcher made no button for that entry.
  BmpButton* Button(int i) { return dynamic_cast<BmpButton*>(L().GetLaunchButtonWindow(i)); }
  // Queued like mouse input, so it takes effect in order with the moves around it, once Run is
  // called.
  void Activate(bool active) {
    platform::Message m;
    m.kind = platform::MessageKind::kActivate;
    m.value = active ? 1 : 0;
    sys().QueueInput(m);
  }
};

TEST_F(BmpButtonTest, PressAndReleaseInsideSendsTheCommandOnce) {
  WriteIni();
  ASSERT_TRUE(Start());
  EXPECT_EQ(ScreenAt(20, 20), Pixel(kRed));
  Click(20, 20);
  Run();
  ASSERT_EQ(log_.calls.size(), 1u);
  EXPECT_EQ(log_.calls[0].command, "prog");
  EXPECT_FALSE(log_.calls[0].watched);
  // The pointer is still on the button after the release, so it goes to hot and not back to
  // normal.
  EXPECT_EQ(State(0), launcher::kBmpHot);
  EXPECT_EQ(L().BmpButtons().HotIndex(), 0);
  EXPECT_EQ(ScreenAt(20, 20), Pixel(kBlue));
}

TEST_F(BmpButtonTest, DragOffAndBackOnStillSendsOnce) {
  WriteIni();
  ASSERT_TRUE(Start());
  Down(20, 20);
  // (80, 50) lies below the row of buttons, so the held button is left without another one being
  // entered.
  Move(80, 50);  // off: shown normal
  Move(15, 15);  // back on: shown pressed
  Up(15, 15);
  Run();
  EXPECT_EQ(log_.calls.size(), 1u);
  EXPECT_EQ(State(0), launcher::kBmpHot);
}

TEST_F(BmpButtonTest, ReleaseOutsideSendsNothingAndLeavesItNormal) {
  WriteIni();
  ASSERT_TRUE(Start());
  Down(20, 20);
  // (70, 20) is inside the second button. It stays normal because the held button takes the mouse
  // until the release, and the release off its own area sends no command.
  Move(70, 20);  // over another button: the held one still has the mouse
  Up(70, 20);
  Run();
  EXPECT_TRUE(log_.calls.empty());
  EXPECT_EQ(State(0), launcher::kBmpNormal);
  EXPECT_EQ(State(1), launcher::kBmpNormal);
  EXPECT_EQ(L().BmpButtons().HotIndex(), BmpButtonGroup::kNoHot);
  EXPECT_EQ(ScreenAt(20, 20), Pixel(kRed));
}

TEST_F(BmpButtonTest, MessagesOtherThanTheMouseAreDispatchedWhileHeld) {
  WriteIni();
  ASSERT_TRUE(Start());
  Down(20, 20);
  platform::Message right;
  right.kind = platform::MessageKind::kRButtonDown;
  right.x = 80;
  right.y = 50;
  // The right press neither ends the hold nor cancels the click: the release still sends one
  // command.
  sys().QueueInput(right);  // dropped
  platform::Message paint;
  paint.kind = platform::MessageKind::kPaint;
  sys().QueueInput(paint);
  Up(20, 20);
  // Taken after Start and before Run, so the increase comes from the queued messages alone.
  const int presents = sys().PresentCount();
  Run();
  EXPECT_EQ(log_.calls.size(), 1u);
  EXPECT_GT(sys().PresentCount(), presents);
}

TEST_F(BmpButtonTest, DisabledButtonIgnoresPressesAndHover) {
  WriteIni();
  ASSERT_TRUE(Start());
  // Disabled from the start because its command is %DISABLE, and drawn with its fourth picture.
  EXPECT_EQ(State(2), launcher::kBmpDisabled);
  EXPECT_EQ(ScreenAt(120, 20), Pixel(kGrey));
  Click(120, 20);
  Run();
  EXPECT_TRUE(log_.calls.empty());
  EXPECT_EQ(State(2), launcher::kBmpDisabled);
  EXPECT_EQ(L().BmpButtons().HotIndex(), BmpButtonGroup::kNoHot);
}

TEST_F(BmpButtonTest, ActThreeIgnoresClicksButShowsHover) {
  // Act=3 differs from a disabled button: it starts nothing, yet still follows the pointer and
  // turns hot.
  WriteIni("BMP=N.BMP,P.BMP,H.BMP,D.BMP,10,10,40,20\nCommand=<prog>\nAct=3\n");
  ASSERT_TRUE(Start());
  Click(20, 20);
  Run();
  EXPECT_TRUE(log_.calls.empty());
  EXPECT_EQ(State(0), launcher::kBmpHot);
}

TEST_F(BmpButtonTest, HoverFollowsThePointerOnlyWhileTheLauncherIsActive) {
  WriteIni();
  ASSERT_TRUE(Start());
  // The pointer then moves onto the button, but an inactive launcher leaves it normal.
  Activate(false);
  Move(20, 20);
  Run();
  EXPECT_EQ(State(0), launcher::kBmpNormal);

  Activate(true);
  Move(21, 20);
  Run();
  EXPECT_EQ(State(0), launcher::kBmpHot);
  EXPECT_EQ(ScreenAt(20, 20), Pixel(kBlue));

  // At most one button is hot, so entering the second has to return the first to normal.
  Move(70, 20);  // the next button takes over
  Run();
  EXPECT_EQ(State(0), launcher::kBmpNormal);
  EXPECT_EQ(State(1), launcher::kBmpHot);

  Move(5, 50);  // the launcher's own area
  Run();
  EXPECT_EQ(State(1), launcher::kBmpNormal);
  EXPECT_EQ(L().BmpButtons().HotIndex(), BmpButtonGroup::kNoHot);
}

TEST_F(BmpButtonTest, PointerLeavingTheWindowClearsTheHotButtonWithinATimerTick) {
  WriteIni();
  ASSERT_TRUE(Start());
  Move(20, 20);
  Run();
  ASSERT_EQ(State(0), launcher::kBmpHot);
  // A timer tick alone must not clear the hot state. This first tick is the control for the one
  // below.
  sys().Advance(launcher::kHoverTimerMs);  // pointer still over the button
  Run();
  EXPECT_EQ(State(0), launcher::kBmpHot);

  // The pointer is placed outside without a queued Move, so the button can only be cleared by the
  // timer checking where the pointer is.
  sys().SetPointer({-8, 30}, false);
  sys().Advance(launcher::kHoverTimerMs);
  Run();
  EXPECT_EQ(State(0), launcher::kBmpNormal);
  EXPECT_EQ(ScreenAt(20, 20), Pixel(kRed));
}

TEST_F(BmpButtonTest, OnlyTheFirstPictureNamedShowsInEveryState) {
  WriteIni("BMP=N.BMP,,,,10,10,40,20\nCommand=<prog>\nAct=1\n");
  ASSERT_TRUE(Start());
  BmpButton* b = Button(0);
  ASSERT_NE(b, nullptr);
  // The empty slots share the first picture itself, not copies of it. The button still turns hot
  // below, but stays red.
  for (uint8_t s = 1; s < 4; ++s) EXPECT_EQ(b->Picture(s), b->Picture(0));
  Move(20, 20);
  Run();
  EXPECT_EQ(State(0), launcher::kBmpHot);
  EXPECT_EQ(ScreenAt(20, 20), Pixel(kRed));
}

TEST_F(BmpButtonTest, MissingPictureRefusesOnlyThatButton) {
  WriteIni("BMP=N.BMP,GONE.BMP,H.BMP,D.BMP,10,10,40,20\nCommand=<prog>\nAct=1\n");
  // Start succeeds although the button is refused, and exactly one message box names the missing
  // file. The second button is made as usual.
  ASSERT_TRUE(Start());
  EXPECT_EQ(L().GetLaunchButtonWindow(0), nullptr);
  EXPECT_NE(L().GetLaunchButtonWindow(1), nullptr);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"ボタン用ビットマップファイルがオープンできません 'GONE.BMP'"});
  Click(20, 20);  // nothing there now
  Run();
  EXPECT_TRUE(log_.calls.empty());
}

// A file that opens but holds no bitmap is treated more mildly than a missing one: no message box,
// the button is made, and only that state's picture is null.
TEST_F(BmpButtonTest, PictureThatIsNoDibLeavesItsSlotEmpty) {
  WriteFile("JUNK.BMP", "this is not a picture at all, just some words");
  WriteIni("BMP=N.BMP,P.BMP,JUNK.BMP,D.BMP,10,10,40,20\nCommand=<prog>\nAct=1\n");
  ASSERT_TRUE(Start());
  BmpButton* b = Button(0);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(sys().ShownBoxes().empty());
  EXPECT_EQ(b->Picture(launcher::kBmpHot), nullptr);
  EXPECT_NE(b->Picture(launcher::kBmpPressed), nullptr);
  Move(20, 20);
  Run();
  EXPECT_EQ(ScreenAt(20, 20), Pixel(0xC0C0C0));  // only the button face
}

TEST_F(BmpButtonTest, MalformedBmpValueMakesNoButton) {
  // Three pictures and four numbers make seven fields where eight are needed.
  WriteIni("BMP=N.BMP,P.BMP,H.BMP,10,10,40,20\nCommand=<prog>\nAct=1\n");
  ASSERT_TRUE(Start());
  EXPECT_EQ(L().GetLaunchButtonWindow(0), nullptr);
  // All eight fields are present here, but the first name is 17 characters long, and again no
  // button is made.
  WriteIni("BMP=VERYLONGNAME1.BMP,,,,10,10,40,20\nCommand=<prog>\nAct=1\n");
  ASSERT_TRUE(Start());
  EXPECT_EQ(L().GetLaunchButtonWindow(0), nullptr);
}

TEST_F(BmpButtonTest, ClickSoundHasPlayedToItsEndBeforeTheCommand) {
  WriteWav("CLICK.WAV", 300);
  WriteIni("BMP=N.BMP,P.BMP,H.BMP,D.BMP,10,10,40,20\nSound=CLICK.WAV\nCommand=<prog>\nAct=1\n");
  ASSERT_TRUE(Start());
  uint32_t started_at = 0;
  // Notes the clock at the moment the program is started. With a 300 ms sound, a start that did
  // not wait for its end would come too early.
  log_.on_start = [&] { started_at = sys().Ticks(); };
  const uint32_t before = sys().Ticks();
  Click(20, 20);
  Run();
  ASSERT_EQ(log_.calls.size(), 1u);
  EXPECT_GE(started_at - before, 300u);
}

TEST_F(BmpButtonTest, WaitedStartDisablesEveryButtonUntilTheProgramEnds) {
  // Act=2 starts the program watched. Until its end is reported all buttons are disabled, the
  // pressed one included, and the launcher cannot be closed.
  WriteIni("BMP=N.BMP,P.BMP,H.BMP,D.BMP,10,10,40,20\nCommand=<setup>\nAct=2\n");
  ASSERT_TRUE(Start());
  Click(20, 20);
  Run();
  ASSERT_EQ(log_.calls.size(), 1u);
  EXPECT_TRUE(log_.calls[0].watched);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(State(i), launcher::kBmpDisabled);
  EXPECT_EQ(ScreenAt(70, 20), Pixel(kGrey));
  EXPECT_FALSE(L().CloseEnabled());

  // The second button would normally start its program, so the unchanged call count shows that it
  // is blocked.
  Click(70, 20);
  Run();
  EXPECT_EQ(log_.calls.size(), 1u);

  // This message brings the launcher back: it reads its settings again, so each button returns to
  // the state its own entry gives it.
  sys().PostMessage(launcher::ProgramEndedMessage());
  Run();
  EXPECT_TRUE(L().CloseEnabled());
  EXPECT_EQ(State(0), launcher::kBmpNormal);
  EXPECT_EQ(State(1), launcher::kBmpNormal);
  EXPECT_EQ(State(2), launcher::kBmpDisabled);  // %DISABLE again after the reload
  Click(70, 20);
  Run();
  EXPECT_EQ(log_.calls.size(), 2u);
}

TEST_F(BmpButtonTest, CloseWhileHeldWaitsForTheRelease) {
  WriteIni();
  ASSERT_TRUE(Start());
  Down(20, 20);
  platform::Message close;
  close.kind = platform::MessageKind::kCloseCommand;
  // The close sits between the press and the release. It is put off while the button is held, then
  // acted on ahead of the command, which the release only posts.
  sys().QueueInput(close);
  Up(20, 20);
  Run();
  EXPECT_EQ(log_.calls.size(), 0u);  // the window closed before the posted command came
  EXPECT_FALSE(L().WindowAlive());
}

}  // namespace
