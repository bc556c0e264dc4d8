/*
 * Runs the life of the map scene and hands frames and input to the handler for the current
 * MapMode. Enter drops old sounds and state, loads the face, art and sounds, and only then starts
 * the month, which works on all of them; Leave releases what was loaded. The colour-table pictures
 * and the choice of tune and speaker also live here. Modes without a handler for an input ignore
 * it.
 */
#include "campaign/map/map_scene.h"

#include "campaign/map/map_media.h"
#include "campaign/map/map_rules.h"
#include "campaign/world/queries.h"
#include "engine/media/dib.h"
#include "engine/media/load_image.h"
#include "engine/media/media_folders.h"
#include "engine/picture/pictures.h"
#include "engine/random.h"
#include "engine/sound/sound_slots.h"
#include "platform/system.h"

namespace campaign {
namespace mm = map_media;

// The table must hold 256 entries, as each is converted once to a 16-bit pixel before the rows are
// copied through the lookup. The surface is made on the first call and reused; if it cannot be
// made, screen stays null.
void IndexedPicture::Render(const platform::ColorRef* table) {
  if (!Loaded()) return;
  if (!screen) screen = platform::Surface::Create(width, height);
  if (!screen) return;
  uint16_t lut[256];
  for (int i = 0; i < 256; ++i) lut[i] = static_cast<uint16_t>(platform::PixelFromColor(screen->Format(), table[i]));
  const uint8_t* src = indices.data();
  for (int y = 0; y < height; ++y, src += width) {
    uint16_t* dst = screen->Row16(y);
    for (int x = 0; x < width; ++x) dst[x] = lut[src[x]];
  }
}

// Every check comes before the first write to out, so a failed load leaves the previous picture
// intact.
bool LoadIndexedPicture(const std::string& path, IndexedPicture* out) {
  const auto real = engine::ResolveMediaPath(path);
  if (!real) return false;
  const auto dib = engine::ReadDibFile(*real, readers::HeaderTransform::kOn);
  if (!dib) return false;
  const readers::DibHeader h = dib->Header();
  if (h.bit_count != 8 || h.width <= 0 || h.height == 0) return false;
  const int w = h.width, rows = h.height < 0 ? -h.height : h.height;
  // Rows in the file are padded to a multiple of 4 bytes: a width of 5 takes 8. The copy below
  // drops the padding, so indices has exactly w bytes per row.
  const size_t stride = (static_cast<size_t>(w) + 3) & ~size_t{3};
  if (dib->PixelBytes() < stride * rows) return false;
  out->width = w;
  out->height = rows;
  out->indices.assign(static_cast<size_t>(w) * rows, 0);
  const uint8_t* pixels = dib->Pixels();
  for (int y = 0; y < rows; ++y) {
    // A positive height means the file stores the bottom row first. With 3 rows, output row 0 then
    // reads file row 2; a negative height is already top-down.
    const int from = h.height < 0 ? y : rows - 1 - y;
    std::copy_n(pixels + stride * from, w, out->indices.data() + static_cast<size_t>(y) * w);
  }
  const int colours = readers::DibNumColors(h);
  const uint8_t* table = dib->ColorTable();
  out->colours.fill(0);
  // File entries are four bytes in the order blue, green, red, unused, hence the reversed offsets.
  // Entries beyond a short table stay 0 from the fill above.
  for (int i = 0; i < colours && i < 256; ++i)
    out->colours[i] = platform::Rgb(table[4 * i + 2], table[4 * i + 1], table[4 * i]);
  // The old surface has the size of the old picture; dropping it makes Render create one that
  // fits.
  out->screen.reset();
  return true;
}

// The map is never still (the sea pulses every 30 ms, marks animate, the
// month's steps are timed): a frame every 30 ms, the pace of the pulse,
// keeps them smooth without drawing the screen a thousand times a second.
constexpr uint32_t kMapFrameMs = 30;

MapScene::MapScene() : MapScene(TheWorld()) {}
MapScene::MapScene(World& world) : world_(world) { RequestFrameEvery(kMapFrameMs); }

void MapScene::StandIn(const char* operation) { stand_in_calls_.emplace_back(operation); }

int MapScene::Enter(int, void* param) {
  engine::SoundPrime();
  AdvisorGeneral = AdvisorOf(world_, world_.PlayerKingdom);
  // Slot numbers held from before are stale after this call, so Sounds is reset straight away.
  // Otherwise PlayMapBgm could take an old slot for a tune still playing.
  engine::SoundCloseAll();
  Sounds = MapSoundSlots{};
  // Forgetting the face makes SetFace load it again instead of returning early for the same
  // general.
  FaceGeneral = -1;
  SetFace(AdvisorGeneral);
  LoadArt();
  LoadMapSounds();
  Buttons.ButtonCount = 0;
  Cycle.StoryEventShown = 0;
  Cycle.PendingEvent = -1;
  Pages.Clear();
  StartMonth(param, 1);
  return 1;
}

int MapScene::Leave(int) {
  ReleaseArt();
  MonthPicture.reset();
  HeldPicture.reset();
  FacePicture.reset();
  SelectionCard.reset();
  // The queue owns its pictures: pages still waiting go with the scene.
  Pages.Clear();
  CloseSounds();
  return 1;
}

void MapScene::CloseSounds() {
  for (int* slot : {&Sounds.MapBgmSlot, &Sounds.SuccessSoundSlot, &Sounds.FailureSoundSlot, &Sounds.EventSoundSlot,
                    &Sounds.AlarmSoundSlot, &Sounds.ExtraSoundSlot, &Sounds.AttackSoundSlot, &Sounds.DecisionSoundSlot,
                    &Sounds.ExecutionSoundSlot}) {
    // Each slot is set to -1 once closed, so a second call closes nothing twice.
    if (*slot >= 0) engine::SoundClose(*slot);
    *slot = -1;
  }
  Sounds.MonthEventSoundSlot = -1;
  Sounds.BgmTier = -1;
}

void MapScene::PlayMapBgm() {
  const int tier = MapBgmTier(CountProvinces(world_, world_.PlayerKingdom));
  // The tune keeps playing without a restart while the tier holds. Going from 19 to 20 provinces
  // changes tier 0 to 1 and opens the next file. A slot below 0 is opened again even if the tier
  // is unchanged.
  if (Sounds.MapBgmSlot >= 0 && tier == Sounds.BgmTier) return;
  if (Sounds.MapBgmSlot >= 0) engine::SoundClose(Sounds.MapBgmSlot);
  // The folder is passed as an argument and not joined to the format, so a percent sign in the
  // path is not read as a conversion.
  Sounds.MapBgmSlot = engine::SoundOpen(
      engine::PathPrintf(("%s" + std::string(mm::kMapBgmFormat)).c_str(), engine::Media().Data1Sound.c_str(),
                         tier + mm::kMapBgmFirst));
  Sounds.BgmTier = tier;
}

// The slots are overwritten without being closed, so sounds opened earlier must be closed first,
// as Enter does.
void MapScene::LoadMapSounds() {
  PlayMapBgm();
  const std::string& folder = engine::Media().Data1Sound;
  Sounds.SuccessSoundSlot = engine::SoundOpen(folder + mm::kSuccessSound);
  Sounds.FailureSoundSlot = engine::SoundOpen(folder + mm::kFailureSound);
  Sounds.EventSoundSlot = engine::SoundOpen(folder + mm::kEventSound);
  Sounds.AlarmSoundSlot = engine::SoundOpen(folder + mm::kAlarmSound);
  Sounds.DecisionSoundSlot = engine::SoundOpen(folder + mm::kDecisionSound);
  Sounds.ExecutionSoundSlot = engine::SoundOpen(folder + mm::kExecutionSound);
}

void MapScene::SetFace(int general) {
  // A general whose picture is null is looked up again on every call; only a loaded face, or no
  // general at all, is skipped.
  if (general == FaceGeneral && (FacePicture || general < 0)) return;
  FaceGeneral = general;
  // The file is tested first, so a general without one gets a null picture and LoadFace is not
  // called. General 7 looks for f100-007.BMP.
  FacePicture = general >= 0 && engine::MediaFileExists(engine::PathPrintf(
                                     "%s\\face\\100\\f100-%03d.BMP", engine::Media().Data1Bitmap.c_str(), general))
                    ? engine::LoadFace(general, 100)
                    : nullptr;
}

void MapScene::ChooseMonthSpeaker() {
  int candidates[kMemberSlots];
  const int n = MonthSpeakerCandidates(world_, world_.PlayerKingdom, candidates);
  // No candidates means the player's kingdom was not found; the face shown so far stays.
  if (n == 0) return;
  const int pick = candidates[n > 1 ? engine::Random(n) : 0];
  if (pick != FaceGeneral) SetFace(pick);
}

int MapScene::OnFrame() {
  if (Cycle.StoryEventShown) {
    // Cleared before AdvanceMonth, so the month advances once per event and AdvanceMonth may set
    // the flag again. The mode's own frame is skipped this time.
    Cycle.StoryEventShown = 0;
    AdvanceMonth();
    return 0;
  }
  switch (MapMode) {
    case kMapCommandMenu: CommandMenuFrame(); break;
    case kMapMonthRunning:
    case kMapMonthRunningToo: MonthRunningFrame(); break;
    case kMapSelection: SelectFrame(); break;
    case kMapPages: PageFrame(); break;
    default: break;
  }
  return 0;
}

int MapScene::OnMouseMove(int x, int y) {
  if (MapMode == kMapCommandMenu) {
    CommandHover(x, y);
  } else if (MapMode == kMapSelection) {
    SelectHover(x, y);
  }
  return 0;
}

int MapScene::OnLButtonDown(int x, int y) {
  switch (MapMode) {
    case kMapCommandMenu: CommandClick(x, y); break;
    case kMapMonthRunning:
    // A click while the month runs moves it on to its next phase without waiting for the timing.
    case kMapMonthRunningToo: AdvanceMonthPhase(); break;
    case kMapPages: NextMessage(); break;
    case kMapSelection: SelectClick(x, y); break;
    default: break;
  }
  return 0;
}

int MapScene::OnLButtonUp(int, int) {
  // The release counts in every mode, so the calendar does not stay pressed when the mode changes
  // between press and release.
  CalendarHeld = 0;
  return 0;
}

int MapScene::OnRButtonDown(int x, int y) {
  if (MapMode == kMapCommandMenu) {
    OnMapRightButton(x, y);
  } else if (MapMode == kMapSelection) {
    SelectCancel();
  }
  return 0;
}

int MapScene::OnKeyDown(int key) {
  if (MapMode == kMapSelection) SelectKey(key);
  return 0;
}

}  // namespace campaign
