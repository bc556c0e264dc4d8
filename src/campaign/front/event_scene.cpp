/*
 * Shows a scripted event as a run of spoken lines with portraits and pictures. Enter loads the
 * script and everything it needs, ShowLine selects a line, and Draw composes the screen from that
 * selection. Left clicks step through the lines; after the last one the scene frees its resources
 * and either hands over to Successor or is popped. The script number, sounds and successor must be
 * set before Enter. The scene owns Successor until HandOver gives it away.
 */
#include "campaign/front/event_scene.h"

#include <vector>

#include "campaign/front/front_media.h"
#include "engine/display/display.h"
#include "engine/media/data_file.h"
#include "engine/media/media_folders.h"
#include "engine/picture/pictures.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_slots.h"
#include "engine/text/text_helpers.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace campaign {

namespace {
constexpr platform::Rect kTextRect{156, 396, 480, 447};
constexpr int kFaceWidth = 75, kFaceHeight = 94;
}  // namespace

int ReadTextScript(int n, readers::EventLineTable* table) {
  // The count is cleared first, so a script number out of range leaves an empty table rather than
  // the lines of an earlier one.
  table->count = 0;
  if (n < 0 || n >= readers::kEventScriptCount) return 0;
  auto file = engine::OpenDataFile(
      engine::PathPrintf(("%s" + std::string(front_media::kEventScriptFormat)).c_str(),
                         engine::Media().Data1Bitmap.c_str(), n));
  return readers::ReadTextScript(file.get(), table);
}

int ReadBattleEventScript(int n, readers::EventLineTable* table) {
  table->count = 0;
  const int which = readers::DialogueFileOf(n);
  if (!which) return 0;
  // DialogueFileOf counts from 1 and uses 0 for no file, hence the step back by one for the array.
  auto file = engine::OpenDataFile(engine::Media().Data1Bitmap + front_media::kDialogueFiles[which - 1]);
  return readers::ReadBattleEventScript(file.get(), n, table);
}

EventScene::EventScene() : lines_(std::make_unique<readers::EventLineTable>()) { face_numbers_.fill(-1); }

EventScene::~EventScene() {
  // A successor never handed over goes with the scene.
  delete Successor;
}

int EventScene::Enter(int, void*) {
  if (!readers::EventScriptNumberValid(ScriptNumber)) return 0;
  // Negative numbers select battle events counted from 0: -1 reads event 0 and -5 reads event 4.
  const int read = ScriptNumber < 0 ? ReadBattleEventScript(-ScriptNumber - 1, lines_.get())
                                    : ReadTextScript(ScriptNumber, lines_.get());
  if (!read) {
    if (!Successor) return 0;
    // The event is skipped: the successor takes over from inside this
    // entry, and the manager discards this scene.
    HandOver();
    return 1;
  }
  for (int i = 0; i < lines_->count; ++i) {
    const int face = lines_->lines[i].face;
    // Each face is loaded once, however many lines use it. Faces past the limit are left out, and
    // ShowLine then finds no match, so those lines appear without a portrait.
    if (face < 0 || face_count_ >= kEventFaceLimit) continue;
    bool known = false;
    for (int k = 0; k < face_count_; ++k) known |= face_numbers_[k] == face;
    if (known) continue;
    face_numbers_[face_count_] = face;
    faces_[face_count_++] = engine::LoadFace(face, 75);
  }
  font_ = platform::Font::Create("굴림", -16);
  sheet_ = std::make_unique<engine::SpriteSheet>();
  engine::LoadSpriteSheet(engine::Media().Data2Bitmap + front_media::kEventSheet, sheet_.get());
  const uint32_t now = platform::Ticks();
  for (int i = 0; i < sheet_->ObjectCount; ++i) engine::StartSprite(&sheet_->Objects[i], 1, now);
  if (sheet_->ObjectCount > front_media::kEventBox) sheet_->Objects[front_media::kEventBox].BlendMode = 2;
  background_ = engine::LoadBitmapSurface(engine::Media().Data2Bitmap + front_media::kLoadBackdrop);
  // The first line is composed before the fade, so the screen is ready when the fade begins.
  ShowLine(0);
  Draw();
  engine::FadeScreen(1);
  if (IntroSound >= 0) engine::SoundPlayAndWait(IntroSound);
  // Music that is already playing is left alone, so it carries on from the previous scene without
  // starting again.
  if (Music >= 0 && !engine::SoundIsPlaying(Music)) engine::SoundPlay(Music, 1);
  engine::Present();
  RequestFramesOnInput();
  return 1;
}

// Changes only the selection, so callers follow it with Draw. An index past the end leaves the
// current line in place.
void EventScene::ShowLine(int i) {
  if (i >= lines_->count) return;
  const readers::EventLine& line = lines_->lines[i];
  if (line.picture < 0) {
    picture_.reset();
    // Resetting the number along with the picture makes a later line with the same picture load it
    // again.
    picture_number_ = -1;
  } else if (line.picture != picture_number_) {
    picture_ = engine::LoadBattleEventPicture(line.picture);
    picture_number_ = line.picture;
  }
  face_index_ = -1;
  for (int k = 0; k < face_count_; ++k)
    if (face_numbers_[k] == line.face) face_index_ = k;
  line_ = i;
}

void EventScene::Draw() {
  platform::Surface* back = engine::BackBuffer();
  if (!back) return;
  // The line's own picture takes precedence over the backdrop, and black fills the screen when
  // neither is there.
  if (const platform::Surface* behind = picture_ ? picture_.get() : background_.get())
    platform::Blit(*back, 0, 0, *behind, {0, 0, std::min(behind->Width(), 640), std::min(behind->Height(), 480)});
  else
    platform::Fill(*back, {0, 0, 640, 480}, 0);
  auto* sheet = sheet_.get();
  const int objects = sheet ? sheet->ObjectCount : 0;
  // Drawn from the highest number down, so lower-numbered objects end up on top. Objects 0 to 3
  // are left out of this loop.
  for (int i = objects - 1; i >= 4; --i) engine::DrawSprite(back, sheet, &sheet->Objects[i]);
  // With the text hidden, drawing stops here and the picture is seen without the box, portrait and
  // words.
  if (!text_visible_) return;
  if (objects > front_media::kEventBox) {
    engine::DrawSprite(back, sheet, &sheet->Objects[front_media::kEventBox]);
    engine::DrawSprite(back, sheet, &sheet->Objects[front_media::kEventBoxEdge]);
  }
  // A script may load with no lines at all, so the line is checked before its side and text are
  // read.
  const bool has_line = line_ < lines_->count;
  const int side = has_line ? lines_->lines[line_].side : 0;
  const int frame = side == 0 ? front_media::kEventFaceLeft : front_media::kEventFaceRight;
  if (objects > frame) {
    engine::SpriteObject* o = &sheet->Objects[frame];
    engine::DrawSprite(back, sheet, o);
    if (face_index_ >= 0 && faces_[face_index_])
      platform::Blit(*back, o->X + 10, o->Y + 10, *faces_[face_index_], {0, 0, kFaceWidth, kFaceHeight});
  }
  if (!has_line || !font_) return;
  platform::DrawContext dc(*back);
  dc.SetFont(font_.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(0xFFFFFF);
  engine::DrawOutlineTextLines(dc, lines_->lines[line_].text, -1, kTextRect, platform::kTextLeft, 2);
}

int EventScene::OnLButtonDown(int, int) {
  NextLine();
  return 1;
}

int EventScene::OnRButtonDown(int, int) {
  text_visible_ = !text_visible_;
  Draw();
  engine::Present();
  return 1;
}

void EventScene::NextLine() {
  // Moving on also brings back text that a right click had hidden.
  text_visible_ = true;
  if (line_ + 1 < lines_->count) {
    ShowLine(line_ + 1);
    Draw();
    engine::Present();
    return;
  }
  // The closing order matters: the outro plays before the fade, and Leave runs last because it
  // closes the sounds and sets their numbers to -1.
  if (StopMusic) engine::SoundStop(Music);
  if (OutroSound >= 0) engine::SoundPlayAndWait(OutroSound);
  engine::FadeScreen(0);
  Leave(0);
  if (Successor) {
    HandOver();
  } else {
    engine::PopScene();
  }
}

void EventScene::HandOver() {
  engine::Scene* next = Successor;
  // The pointer is cleared before the change of scene, because the destructor deletes whatever
  // Successor still holds and would otherwise destroy the scene just handed over.
  Successor = nullptr;
  engine::ChangeScene(next, SuccessorMode, SuccessorParam);
}

int EventScene::Leave(int) {
  background_.reset();
  picture_.reset();
  for (auto& f : faces_) f.reset();
  face_count_ = 0;
  font_.reset();
  // Without StopMusic the music is neither stopped nor closed and plays on into the next scene.
  // Numbers of closed sounds become -1, so a second Leave does not close the same slots again.
  if (StopMusic) engine::SoundClose(Music), Music = -1;
  engine::SoundClose(IntroSound), IntroSound = -1;
  engine::SoundClose(OutroSound), OutroSound = -1;
  // The contents of the sheet are freed while the object still exists; the reset after it releases
  // the object itself.
  if (sheet_) engine::FreeSpriteSheet(sheet_.get());
  sheet_.reset();
  return 1;
}

}  // namespace campaign
