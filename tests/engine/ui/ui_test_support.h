#pragma once

// Dialog tests: a media tree with skin pictures whose cells have colours of
// their own (so a test can tell which cell a control drew), the display and
// the skin loaded, a scene running underneath, and a window that ends by
// itself and logs what its controls report.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../media/media_test_support.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/dialog_skin.h"
#include "engine/ui/skin_cells.h"
#include "engine/ui/window_base.h"
#include "headless_fixture.h"

namespace ui_test {

using platform::Message;
using platform::MessageKind;
using platform::Rect;

using SkinCell = engine::skin_cells::NamedCell;

// Every cell the controls draw from.
inline const std::vector<SkinCell>& SkinCells() {
  static const std::vector<SkinCell> cells(std::begin(engine::skin_cells::kAll), std::end(engine::skin_cells::kAll));
  return cells;
}

inline int CellIndex(const std::string& name) {
  const auto& cells = SkinCells();
  for (size_t i = 0; i < cells.size(); ++i)
    if (name == cells[i].name) return static_cast<int>(i);
  ADD_FAILURE() << "no cell " << name;
  return 0;
}

// 0x00RRGGBB of cell i: reds 8 apart, so every cell keeps its own RGB565 value.
inline uint32_t CellRgb(int i) { return (static_cast<uint32_t>(8 * (i + 1)) << 16) | 0x00FC00; }
inline uint32_t ToPixel(uint32_t rgb) {
  return platform::PixelFromColor(platform::PixelFormat::Rgb565(),
                                  platform::Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
}
inline uint32_t CellPixel(const std::string& name) { return ToPixel(CellRgb(CellIndex(name))); }

// Colours of the frame pictures.
inline constexpr uint32_t kKeyRgb = 0x0000FF;
inline constexpr uint32_t kFrameMainRgb = 0x404070;
inline constexpr uint32_t kFrameRightRgb = 0xC00000;
inline constexpr uint32_t kFrameBottomRgb = 0x00C000;
inline constexpr uint32_t kFrameCornerRgb = 0xC0C000;
inline constexpr uint32_t kBoxFrameRgb = 0x007878;
inline constexpr uint32_t kBlack565 = 0;

// An 8-bit BMP from a top-down grid of palette indices.
inline std::vector<uint8_t> IndexedBmp(int w, int h, const std::vector<uint32_t>& palette,
                                       const std::vector<uint8_t>& top_down) {
  media_test::Bmp b;
  b.width = w;
  b.height = h;
  b.bits = 8;
  b.palette = palette;
  const uint32_t stride = b.Stride();
  b.pixels.assign(static_cast<size_t>(stride) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.pixels[static_cast<size_t>(h - 1 - y) * stride + x] = top_down[y * w + x];
  return b.Build();
}

// d1.BMP: key blue with every cell filled in its colour; each cell but the
// highlight tile keeps a key pixel at its top-left.
inline std::vector<uint8_t> CellSkinBmp() {
  const int w = 256, h = 256;
  std::vector<uint32_t> palette = {kKeyRgb};
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, 0);
  const auto& cells = SkinCells();
  for (size_t i = 0; i < cells.size(); ++i) {
    palette.push_back(CellRgb(static_cast<int>(i)));
    const Rect& r = cells[i].rect;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) px[y * w + x] = static_cast<uint8_t>(i + 1);
    if (std::string(cells[i].name) != "highlight") px[r.top * w + r.left] = 0;
  }
  return IndexedBmp(w, h, palette, px);
}

// dialog.BMP: 640 x 480, its body, right strip, bottom strip and corner in
// colours of their own, and a key pixel at the top-left.
inline std::vector<uint8_t> FrameSkinBmp() {
  const int w = 640, h = 480;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool right = x >= w - 8, bottom = y >= h - 8;
      px[y * w + x] = right && bottom ? 4 : right ? 2 : bottom ? 3 : 1;
    }
  px[0] = 0;
  return IndexedBmp(w, h, {kKeyRgb, kFrameMainRgb, kFrameRightRgb, kFrameBottomRgb, kFrameCornerRgb}, px);
}

// d4.BMP: 271 x 82 in one colour, a key pixel at the top-left.
inline std::vector<uint8_t> BoxFrameBmp() {
  const int w = 271, h = 82;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h, 1);
  px[0] = 0;
  return IndexedBmp(w, h, {kKeyRgb, kBoxFrameRgb}, px);
}

inline uint32_t BackdropPixel(int x, int y) { return static_cast<uint32_t>(((x / 8 + y / 8) & 1) ? 0x8410 : 0x4208); }

// The scene under the windows: a checker pattern, and a count of its frames.
class BackdropScene : public engine::Scene {
 public:
  int Enter(int, void*) override {
    platform::Surface* back = engine::BackBuffer();
    for (int y = 0; y < back->Height(); ++y)
      for (int x = 0; x < back->Width(); ++x) back->SetPixel(x, y, BackdropPixel(x, y));
    engine::Present();
    return 1;
  }
  int OnFrame() override {
    ++frames;
    if (on_frame) on_frame();
    return 0;
  }
  int OnLButtonDown(int x, int y) override {
    if (on_click) on_click(x, y);
    return 0;
  }
  int frames = 0;
  std::function<void()> on_frame;
  std::function<void(int, int)> on_click;
};

struct Command {
  int id, code;
  uint32_t time;
  bool operator==(const Command&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Command& c) {
  return os << "{" << c.id << ", " << c.code << ", t" << c.time << "}";
}

// A window that logs its commands, moves the clock by step ms after every
// pass of its loop, lets a test act at a pass, and ends itself with -99 when
// a test forgot to end it.
class ProbeWindow : public engine::WindowBase {
 public:
  int OnFrame() override {
    const int pass = passes++;
    if (on_pass) on_pass(pass);
    const int fired = engine::WindowBase::OnFrame();
    platform::Current()->Sleep(step);
    if (passes > kMaxPasses && running_) EndModal(-99);
    return fired;
  }
  int OnCommand(int id, int code) override {
    commands.push_back({id, code, platform::Ticks()});
    if (on_command) return on_command(id, code);
    return 0;
  }
  int PaintContents(platform::Surface* surface) override {
    ++paints;
    return engine::WindowBase::PaintContents(surface);
  }
  // Tests look at these.
  using engine::WindowBase::button_down_;
  using engine::WindowBase::dirty_;
  using engine::WindowBase::present_;
  using engine::WindowBase::restore_;

  static constexpr int kMaxPasses = 20000;
  int passes = 0;
  int paints = 0;
  uint32_t step = 10;
  std::vector<Command> commands;
  std::function<void(int)> on_pass;
  std::function<int(int, int)> on_command;
};

// Media, display, skin and a backdrop scene running.
class UiTest : public media_test::MediaTreeTest {
 protected:
  void SetUp() override {
    MediaTreeTest::SetUp();
    tree_.File("Data1/Bitmap1/Map/Dialog/d1.BMP", CellSkinBmp());
    tree_.File("Data1/Bitmap1/Map/Dialog/dialog.BMP", FrameSkinBmp());
    tree_.File("Data1/Bitmap1/Map/Dialog/d4.BMP", BoxFrameBmp());
    tree_.Folder("Data2/Bitmap2");
    tree_.Folder("Data3/Bitmap3");
    ASSERT_EQ(engine::SetupMediaFoldersIn(tree_.Root()), 1);
    ASSERT_EQ(engine::InitDisplay(), 1);
    ASSERT_EQ(engine::LoadDialogSkin(), 1);
    // The backdrop comes in as the first scene, the way the game starts.
    engine::RegisterScene(engine::SceneKind::kOpeningMovie, [this] { return backdrop_ = new BackdropScene; });
    engine::SceneTick();
    engine::RegisterScene(engine::SceneKind::kOpeningMovie, nullptr);
    ASSERT_NE(backdrop_, nullptr);
    ASSERT_EQ(engine::SceneManager::Instance().Current(), backdrop_);
  }
  void TearDown() override {
    engine::FreeDialogSkin();
    MediaTreeTest::TearDown();
  }

  void Queue(MessageKind kind, int x = 0, int y = 0, uint32_t value = 0) {
    sys().QueueInput({kind, 0, x, y, value});
  }
  void Click(int x, int y) {
    Queue(MessageKind::kLButtonDown, x, y);
    Queue(MessageKind::kLButtonUp, x, y);
  }
  void Escape() { Queue(MessageKind::kKeyDown, 0, 0, platform::keys::kEscape); }

  uint32_t Back(int x, int y) const { return engine::BackBuffer()->GetPixel(x, y); }
  uint32_t Shown(int x, int y) { return sys().Screen().GetPixel(x, y); }
  // Whether the back buffer shows the backdrop everywhere in r.
  bool BackdropIn(const Rect& r) const {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (Back(x, y) != BackdropPixel(x, y)) return false;
    return true;
  }

  BackdropScene* backdrop_ = nullptr;
};

}  // namespace ui_test
