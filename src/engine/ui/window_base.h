#pragma once

#include <memory>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/control.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace engine {

// A modal dialog window. It lives on its opener's stack, draws into surfaces
// of its own and copies them onto the back buffer at its place, holds up to
// 50 controls, and runs its own message loop in RunModal until EndModal.
// Used in this order: construct, set fields, Create, RunModal, read the
// result, destroy.
class WindowBase : public Scene {
 public:
  static constexpr int kMaxControls = 50;
  static constexpr size_t kCaptionSize = 52;

  WindowBase() = default;
  ~WindowBase() override;

  // --- Scene operations ---
  int OnFrame() override;
  int OnMouseMove(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  // Inside the window: Cancel.
  int OnRButtonDown(int x, int y) override;
  // Esc: EndModal(0).
  int OnKeyDown(int key) override;

  // --- window operations ---
  virtual int DrawFrame();
  virtual int CreateSurfaces(int x, int y, int w, int h);
  // The close button and the caption font.
  virtual int CreateParts();
  virtual int SaveBackground();
  virtual int RestoreBackground();
  // 1 when taken (the window owns it from then on); 0 when 50 controls are
  // held or a control with the same id (not negative) is.
  virtual int AddControl(Control* control);
  virtual int DrawCaption();
  // The window stands at (x + 64, y - 32): an opener that wants an exact
  // place subtracts 64 from x and adds 32 to y first.
  virtual int Create(int x, int y, int w, int h, Scene* parent);
  // Frees the surfaces, the controls and the caption font; may run twice.
  virtual void Destroy();
  // The content onto the back buffer and the screen: the whole window, or
  // rect (window coordinates) of it.
  virtual int Present(const platform::Rect* rect = nullptr);
  // Caption, controls and the window's own contents onto the content surface.
  virtual int Redraw();
  virtual int PaintContents(platform::Surface* surface);
  // Runs until EndModal; returns the result. Between passes it sleeps
  // (WaitForPass): from Create on the window gets frames after input only,
  // and every millisecond while a repeating control is held (its release
  // goes back to input only); a window that animates on its own asks for
  // its frames (Scene::RequestFrame...).
  virtual int RunModal();
  virtual void EndModal(int result);
  virtual int GetResult();
  virtual int Cancel();
  virtual int Ok();
  // A control reports: code 100 activated, 102 a spin repeat.
  virtual int OnCommand(int id, int code);

  // --- helpers ---
  // At most 51 bytes are kept, cut between characters.
  void SetCaption(const char* text, platform::ColorRef colour);
  const char* Caption() const { return caption_; }
  Control* FindControl(int id) const;
  // Radio buttons first..last: on for chosen, off for the others.
  void SetRadioGroup(int first, int last, int chosen);
  void RedrawControl(Control* control);
  platform::Point ScreenToWindow(platform::Point p) const { return {p.x - x_, p.y - y_}; }
  // Moves and resizes the window. 0 when the bounds are unchanged or
  // cannot be had; the window then keeps its old bounds and surfaces.
  int SetBounds(int x, int y, int w, int h);

  int X() const { return x_; }
  int Y() const { return y_; }
  int W() const { return w_; }
  int H() const { return h_; }
  int IsRunning() const { return running_; }
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  Control* ControlAt(int index) const { return controls_[index].get(); }
  platform::Surface* ContentSurface() const { return content_.get(); }
  platform::Surface* FrameSurface() const { return frame_.get(); }

 protected:
  platform::Font* CaptionFont() const { return caption_font_.get(); }
  // 1 while a pressed control holds the mouse.
  int Holding() const { return holding_; }
  void SetCaptionFont(std::unique_ptr<platform::Font> font) { caption_font_ = std::move(font); }

  std::unique_ptr<platform::Surface> backing_;  // (w + 2) x (h + 2), what lay beneath
  std::unique_ptr<platform::Surface> content_;  // what the window shows
  std::unique_ptr<platform::Surface> frame_;    // the empty frame, to erase with
  std::unique_ptr<platform::Surface> frame_skin_;
  int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  int result_ = 0;
  int running_ = 0;
  int button_down_ = 0;
  int dirty_ = 1;    // copy the window to the screen at the next pass
  int restore_ = 1;  // EndModal puts back what lay beneath
  int present_ = 1;  // RunModal shows the whole back buffer when it ends

 private:
  // The first control under a window point; caption frames without an id
  // are looked through.
  int ControlIndexAt(int x, int y) const;
  platform::Rect ScreenRect() const;

  std::vector<std::unique_ptr<Control>> controls_;
  int holding_ = 0;
  Control* held_ = nullptr;
  int held_index_ = -1;
  char caption_[kCaptionSize] = {};
  platform::ColorRef caption_colour_ = platform::Rgb(255, 255, 255);
  std::unique_ptr<platform::Font> caption_font_;
};

}  // namespace engine
