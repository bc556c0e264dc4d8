// The launcher's commands: loading the background, creating the buttons,
// starting programs and reloading after a waited-for one has ended.
#include <cstdio>

#include "launcher/button_value.h"
#include "launcher/launch_values.h"
#include "launcher/launcher.h"
#include "launcher/launcher_dib.h"
#include "launcher/push_button.h"
#include "platform/files.h"

namespace launcher {
namespace {

constexpr const char* kStartFailed = "エラーが発生しました。\n\n処理を中断します。";
constexpr const char* kCannotOpenFormat = "ファイルがオ－プンできません  '%s'";
constexpr const char* kNotDibFormat = "%s は正しいＤＩＢ形式のファイルではありません";
constexpr const char* kNoPalette =
    "メモリ不足によりパレットが作成できません。\nWindwosを再起動後、再度CD-ROMを挿入してください";
constexpr const char* kRleUnreadable =
    "ＲＬＥファイルの読み込みができませんでした。\nTollmarsh CD-ROMｻﾎﾟｰﾄｾﾝﾀｰにご連絡ください。";
constexpr const char* kNoBitmap =
    "ビットマップの作成ができませんでした。\nWindwosを再起動後、再度CD-ROMを挿入してください";

// Formats are those above with one %s; the 256 spare bytes take their fixed text and the
// terminator.
std::string Format(const char* format, const std::string& arg) {
  std::vector<char> text(arg.size() + 256);
  std::snprintf(text.data(), text.size(), format, arg.c_str());
  return text.data();
}

}  // namespace

// A button's index is its id less kCommandButtonFirst, so first + 2 is button 2. An act of 0
// closes the window after a successful start, 2 watches the program and reloads afterwards, and
// other values leave the menu open. An id that is neither a button's nor kCommandLoad does
// nothing.
void Launcher::OnLauncherCommand(uint32_t id) {
  if (id >= kCommandButtonFirst && id <= kCommandButtonLast) {
    const int i = static_cast<int>(id - kCommandButtonFirst);
    const LaunchButton* b = GetLaunchButton(i);
    if (!b) return;
    const uint8_t act = b->Act;
    // A bitmap button is given its sound at creation instead. The program is started after the
    // sound has ended.
    if (b->Bitmap == 0 && settings_->config.BitmapButton == 0 && !b->Sound.empty()) PlaySoundToEnd(b->Sound);
    if (!LaunchButtonCommand(i, act)) {
      ShowLauncherError(kStartFailed);
    } else if (act == 0) {
      DestroyWindow();
    }
    return;
  }
  if (id == kCommandLoad) {
    const platform::Cursor before = Sys().SetCursor(platform::Cursor::kWait);
    if (LoadBackground(settings_->config.BackgroundPath)) {
      dirty_ = true;
      // The new background comes first because BmpButton::Create is given its palette_.
      DestroyButtons();
      // Sized up front, so a button that fails leaves a null at its own index and the others keep
      // their numbers.
      windows_.resize(settings_->buttons.size());
      for (int i = 0; i < static_cast<int>(settings_->buttons.size()); ++i) CreateLauncherButton(i);
      Sys().SetCursor(before);
    } else {
      background_ready_ = false;
      Sys().SetCursor(before);
      // Reported before DestroyWindow, which replaces settings_ and the path in it.
      ReportEnd("cannot show the background " + platform::ForwardSlashes(settings_->config.BackgroundPath));
      DestroyWindow(1);
    }
  }
}

// A value that cannot be parsed leaves the slot null, and painting and hit tests skip such a slot.
void Launcher::CreateLauncherButton(int i) {
  if (i < 0 || i >= static_cast<int>(settings_->buttons.size())) return;
  if (windows_.size() < settings_->buttons.size()) windows_.resize(settings_->buttons.size());
  if (windows_[i]) {
    windows_[i]->Detach();
    retired_.push_back(std::move(windows_[i]));
  }
  const LaunchButton& b = settings_->buttons[i];
  const LaunchConfig& c = settings_->config;
  const int id = static_cast<int>(kCommandButtonFirst) + i;
  if (b.IsBitmapButton(c)) {
    const auto layout = ParseBmpValue(b.Bmp);
    if (!layout) return;
    BmpBtnCreateParams params;
    params.rect = layout->rect;
    params.folder = place_.folder;
    for (int k = 0; k < 4; ++k) params.images[k] = layout->images[k];
    params.sound = b.Sound;
    params.enabled = b.Enabled;
    params.command_id = id;
    params.index = i;
    params.act = b.Act;
    windows_[i] = BmpButton::Create(*this, bmp_group_, params, palette_ ? &*palette_ : nullptr, ErrorSink());
    return;
  }
  const auto layout = ParseTextValue(b.Text);
  if (!layout) return;
  const platform::Font* font = system_font_.get();
  // Font counts from 1, so 2 selects Fonts[1]. Zero, a number above FontCount or a null font keeps
  // the system font.
  if (b.Font > 0 && b.Font <= c.FontCount && c.Fonts[b.Font - 1]) font = c.Fonts[b.Font - 1].get();
  auto button = std::make_unique<PushButton>(*this, layout->rect, layout->caption, id, font);
  if (!b.Enabled) button->EnableWindow(false);
  windows_[i] = std::move(button);
}

int Launcher::LaunchButtonCommand(int i, uint8_t act) {
  const LaunchButton* b = GetLaunchButton(i);
  if (!b) return 0;
  // Neither word starts anything, yet both count as success, so whether the window closes depends
  // on act alone.
  if (b->Command == kQuitCommand || b->Command == kNoneCommand) return 1;
  if (act != 2) return starter_->Start(b->Command, b->WorkDirectory);
  // Disabled before the start, so that no second program is launched and no close is accepted
  // while the first is watched.
  SetButtonsEnabled(false);
  close_enabled_ = false;
  if (!starter_->StartAndWatch(b->Command, b->WorkDirectory)) {
    // Nothing to wait for: the buttons come back at once, through a reload.
    ShowLauncherError(kStartFailed);
    // Takes the same path as a program that has ended: OnProgramEnded enables the buttons and
    // reloads. The result is still 1, or OnLauncherCommand would show the message a second time.
    Sys().PostMessage(ProgramEndedMessage());
  }
  return 1;
}

// Repeats the reading half of InitLauncher without the instance claim, the icon or the system
// font. After 0 the buttons are gone and settings_ may be half filled, so the caller has to close
// the window. After 1 the caller still has to post kCommandLoad to bring the picture back.
int Launcher::ReloadLauncher() {
  dirty_ = true;
  // Goes before the settings are replaced, because text buttons were given pointers to fonts that
  // the settings own.
  DestroyButtons();
  FreeBackground();
  settings_ = std::make_unique<LauncherSettings>();
  if (!ReadLauncherIni(place_, settings_.get())) {
    ReportEnd(place_.folder.text + kIniFileName + ": too many registry strings (RegNum)");
    return 0;
  }
  if (!ResolveLaunchValues(place_, settings_.get(), ErrorSink())) {
    ReportEnd(place_.folder.text + kIniFileName + ": a registry string, command or folder cannot be used");
    return 0;
  }
  title_ = settings_->config.CaptionTitle;
  // Applies the new title at the old size; FitWindowToBackground sets the new size once the
  // background is loaded.
  if (window_shown_) Sys().OpenDesktopWindow(title_, frame_.window.cx, frame_.window.cy, caption_style_);
  return 1;
}

int Launcher::LoadBackground(const std::string& path) {
  FreeBackground();
  // The path is program text below the launcher folder.
  std::string real;
  if (path.compare(0, place_.folder.text.size(), place_.folder.text) == 0) {
    real = ResolveInLauncherFolder(place_.folder, path.substr(place_.folder.text.size()));
  } else {
    const std::string roots[] = {"/"};
    real = platform::ResolvePath(path, roots).value_or("");
  }
  DibRead read = ReadLauncherDib(real);
  switch (read.result) {
    case DibRead::kCannotOpen:
      // Without its INI file the launcher looks for the default name "NULL";
      // the file to name is the INI file it could not use.
      ShowLauncherError(Format(kCannotOpenFormat, platform::ForwardSlashes(settings_->config.IniRead
                                                                               ? path
                                                                               : place_.folder.text + kIniFileName)));
      return 0;
    case DibRead::kNotDib:
      ShowLauncherError(Format(kNotDibFormat, platform::ForwardSlashes(path)));
      return 0;
    case DibRead::kCompressed:
      ShowLauncherError(kRleUnreadable);
      FreeBackground();
      return 0;
    case DibRead::kRead:
      break;
  }
  palette_ = readers::CreateDibPalette(*read.dib);
  if (!palette_) {
    ShowLauncherError(kNoPalette);
    return 0;
  }
  background_ready_ = true;
  background_dib_ = std::move(read.dib);
  background_ = LauncherDibToBitmap(*background_dib_, &*palette_);
  if (!background_) {
    ShowLauncherError(kNoBitmap);
    // background_ready_ is already true at this point, so a failed conversion has to clear it
    // together with the palette and the DIB.
    FreeBackground();
    return 0;
  }
  FitWindowToBackground();
  return 1;
}

void Launcher::FreeBackground() {
  palette_.reset();
  background_.reset();
  background_dib_.reset();
  background_ready_ = false;
}

// Makes picture_ as large as the whole window, because Paint draws the frame into it as well as
// the client area. Setting window_shown_ is what lets the message loop paint from then on.
void Launcher::FitWindowToBackground() {
  if (!background_) return;
  frame_ = FitFrame(background_->Width(), background_->Height(), caption_style_);
  if (!Sys().OpenDesktopWindow(title_, frame_.window.cx, frame_.window.cy, caption_style_)) return;
  picture_ = platform::Surface::Create(std::max(1, frame_.window.cx), std::max(1, frame_.window.cy));
  if (!window_shown_) active_ = true;  // a window that appears becomes the active one
  window_shown_ = true;
  dirty_ = true;
}

}  // namespace launcher
