#pragma once

#include <array>
#include <memory>

#include "campaign/save/save_files.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/ui/window_base.h"
#include "platform/text.h"

namespace campaign {

// The 32 save slots in a list of six rows with the chosen slot's (load) or
// the running game's (save) details beside it. RunModal answers 1 with a
// confirmed slot in Selected().
class SaveLoadWindow : public engine::WindowBase {
 public:
  static constexpr int kWidth = 500;
  static constexpr int kHeight = 369;
  static constexpr int kLoadId = 101, kSaveId = 102, kCancelId = 103, kUpId = 104, kDownId = 105;
  static constexpr int kRows = 6;
  static constexpr int kLastTop = kSaveSlots - kRows;
  enum Flags { kCentre = 1, kExact = 2 };

  // load: load mode (else save); hash_names: the "#" files of a Ctrl load.
  SaveLoadWindow(const World& world, bool load, bool hash_names);

  using WindowBase::Create;
  int Create(int flags, int x, int y, Scene* parent);
  void Destroy() override;
  int PaintContents(platform::Surface* surface) override;
  int OnCommand(int id, int code) override;
  int OnLButtonDown(int x, int y) override;
  int OnLButtonDblClk(int x, int y) override;
  int OnKeyDown(int key) override;

  // Reads every slot's summary; the number of slots that show a game.
  int ReadSaveSummaries();

  // The list row (0..5) under a window point, or -1.
  static int RowAt(int x, int y);

  bool LoadMode() const { return load_; }
  bool HashNames() const { return hash_names_; }
  int Top() const { return top_; }
  int Selected() const { return selected_; }
  int ValidCount() const { return valid_count_; }
  const SaveSlotSummary& Summary(int slot) const { return summaries_[slot]; }
  const SaveSlotSummary& CurrentGame() const { return current_; }
  // Moves the list by one row within 0..26; true when it moved.
  bool Scroll(int by);
  void Select(int slot);

 private:
  // Asks the mode's question for the selected slot; 1 ends the window.
  int Confirm();
  void PaintDetails(platform::DrawContext& dc, platform::Surface* surface, const SaveSlotSummary& s);
  void PaintRow(platform::DrawContext& dc, platform::Surface* surface, int row);

  const World& world_;
  bool load_, hash_names_;
  std::array<SaveSlotSummary, kSaveSlots> summaries_{};
  SaveSlotSummary current_{};
  int valid_count_ = 0;
  int top_ = 0;
  int selected_ = 0;
  engine::SurfacePtr rows_;
  std::unique_ptr<platform::Font> font_;
};

}  // namespace campaign
