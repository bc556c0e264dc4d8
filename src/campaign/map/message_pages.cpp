// The queue of message pages that almost every message of the map goes
// through.
#include "campaign/map/map_media.h"
#include "campaign/map/map_scene.h"
#include "engine/display/display.h"
#include "engine/sound/sound_slots.h"
#include "platform/system.h"

namespace campaign {
namespace mm = map_media;

// ContinuationCode, PageStartTick and PageDuration survive a Clear, so whoever refills the queue
// sets PageCount and ContinuationCode afresh. Sounds are emptied to -1 and not 0, because ShowPage
// plays slot 0 like any other.
void PageQueue::Clear() {
  PageCount = 0;
  PageFaces.fill(0);
  PageTexts.fill(MessageText{});
  PagePictures.fill(nullptr);
  PageSounds.fill(-1);
  CurrentPage = 0;
  ShownPicture.reset();
}

// Filling a page does not raise PageCount; the page stays unseen until the caller sets the count.
void PageQueue::Set(int i, int face, MessageText text, MapPicture picture, int sound) {
  if (i < 0 || i >= kPageLimit) return;
  PageFaces[i] = face;
  PageTexts[i] = std::move(text);
  PagePictures[i] = std::move(picture);
  PageSounds[i] = sound;
}

void MapScene::DrawPagePicture() { DrawPictureCentred(Pages.ShownPicture.get(), false); }

// An empty queue returns false before anything changes, and its continuation does not run.
bool MapScene::StartMessages(int fade) {
  if (Pages.PageCount <= 0) return false;
  // ShowPage checks an index against PageCount alone, so this limit keeps its reads inside the ten
  // entries.
  if (Pages.PageCount > kPageLimit) Pages.PageCount = kPageLimit;
  Pages.CurrentPage = 0;
  HintText = MessageText{};
  MapMode = kMapPages;
  UpdateMapScreen();
  if (fade) engine::FadeScreen(1);
  if (Cycle.ShowTurnMarks) DrawTurnMarks();
  DrawPagePicture();
  DrawMessageWindow();
  ShowPage(0);
  return true;
}

bool MapScene::ShowPage(int i) {
  if (i < 0 || i >= Pages.PageCount) return false;
  const int sound = Pages.PageSounds[i];
  // Neighbouring pages with the same slot share one playing. With sounds 5, 5, 7, slot 5 starts on
  // page 0, runs on through page 1, and 7 starts on page 2.
  if (sound >= 0 && (i == 0 || sound != Pages.PageSounds[i - 1])) engine::SoundPlay(sound, 0);
  const MapPicture& picture = Pages.PagePictures[i];
  // Pictures are compared by pointer, so two pages holding the same surface pass it on without
  // closing and reopening it.
  if (i > 0 && Pages.ShownPicture && Pages.ShownPicture != picture) {
    UpdateMapScreen();
    PictureOpenClose(Pages.ShownPicture.get(), 2);
    Pages.ShownPicture.reset();
    UpdateMapScreen();
    engine::Present();
  }
  HintText = Pages.PageTexts[i];
  if (picture && picture != Pages.ShownPicture) {
    UpdateMapScreen();
    PictureOpenClose(picture.get(), 0);
  }
  Pages.ShownPicture = picture;
  const int face = Pages.PageFaces[i];
  // Faces 0 to 219 are set, a negative one passes -1 to SetFace, and a number above 219 leaves the
  // current face in place.
  if (face >= 0 && face <= 219) {
    if (face != FaceGeneral) SetFace(face);
  } else if (face < 0) {
    SetFace(-1);
  }
  PageTimerOn = 1;
  Pages.PageStartTick = platform::Ticks();
  Pages.PageDuration = kPageDurationMs;
  return true;
}

void MapScene::PageFrame() {
  if (PageTimerOn && platform::Ticks() - Pages.PageStartTick > Pages.PageDuration) {
    NextMessage();
    return;
  }
  UpdateMapScreen();
  if (Cycle.ShowTurnMarks) DrawTurnMarks();
  DrawPagePicture();
  DrawMessageWindow();
  engine::Present();
}

void MapScene::NextMessage() {
  const int current = Pages.CurrentPage;
  if (current >= 0 && current < Pages.PageCount) {
    const int sound = Pages.PageSounds[current];
    const bool last = current + 1 >= Pages.PageCount;
    // Mirrors the test in ShowPage: the slot is stopped unless the next page carries the same one.
    if (sound >= 0 && engine::SoundIsPlaying(sound) && (last || Pages.PageSounds[current + 1] != sound))
      engine::SoundStop(sound);
  }
  Pages.CurrentPage += 1;
  if (Pages.CurrentPage < Pages.PageCount) {
    ShowPage(Pages.CurrentPage);
    UpdateMapScreen();
    if (Cycle.ShowTurnMarks) DrawTurnMarks();
    DrawPagePicture();
    DrawMessageWindow();
    engine::Present();
    return;
  }
  if (Pages.ShownPicture) {
    UpdateMapScreen();
    if (Cycle.ShowTurnMarks) DrawTurnMarks();
    PictureOpenClose(Pages.ShownPicture.get(), 2);
    Pages.ShownPicture.reset();
    UpdateMapScreen();
    if (Cycle.ShowTurnMarks) DrawTurnMarks();
    DrawMessageWindow();
    engine::Present();
  }
  Pages.PageSounds.fill(-1);
  // The timer goes off before the continuation runs. A continuation that starts new pages turns it
  // on again in ShowPage, and clearing it afterwards would freeze them.
  PageTimerOn = 0;
  DispatchContinuation(Pages.ContinuationCode);
}

void MapScene::ReleasePagePicture() {
  // Page 1 is compared before page 0 is let go, while the two can still be told to share a
  // picture. A different picture on page 1 stays.
  if (Pages.PagePictures[1] == Pages.PagePictures[0]) Pages.PagePictures[1].reset();
  Pages.PagePictures[0].reset();
  Pages.ShownPicture.reset();
}

}  // namespace campaign
