#pragma once

namespace engine {

// Base of every screen of the game and of every modal window. Operations
// return 1 for success; the manager only reads Enter's result.
class Scene {
 public:
  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  virtual ~Scene() = default;

  // param is only read during Enter, never kept.
  virtual int Enter(int mode, void* param) {
    (void)mode;
    (void)param;
    return 1;
  }
  // Releases what the scene loaded; the scene calls it itself before it
  // hands over, the manager only at shut-down.
  virtual int Leave(int flag) {
    (void)flag;
    return 1;
  }
  virtual int Reserved() { return 0; }
  virtual int OnTimer(int id) {
    (void)id;
    return 0;
  }
  virtual int OnFrame() { return 0; }
  virtual int OnMouseMove(int x, int y) { return Ignore(x, y); }
  virtual int OnLButtonDown(int x, int y) { return Ignore(x, y); }
  virtual int OnLButtonUp(int x, int y) { return Ignore(x, y); }
  virtual int OnLButtonDblClk(int x, int y) { return Ignore(x, y); }
  virtual int OnRButtonDown(int x, int y) { return Ignore(x, y); }
  virtual int OnRButtonUp(int x, int y) { return Ignore(x, y); }
  virtual int OnKeyDown(int key) {
    (void)key;
    return 0;
  }

  Scene* ParentScene() const { return parent_; }
  void SetParentScene(Scene* parent) { parent_ = parent; }

 private:
  static int Ignore(int, int) { return 0; }
  Scene* parent_ = nullptr;
};

// Scene modes: what side of the game a scene belongs to.
enum SceneMode {
  kModeOpening = 1,
  kModeTitle = 2,
  kModeCampaign = 3,
  kModeBattle = 4,
};

}  // namespace engine
