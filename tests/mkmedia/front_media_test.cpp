// The kingdom selection's files: its side panel sheet and its own copies of
// the map pictures, generated and read back, and the scene placing its
// pieces where the sheet says.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "campaign/front/front_media.h"
#include "campaign/front/kingdom_select_scene.h"
#include "campaign/front/new_game.h"
#include "campaign/map/map_media.h"
#include "campaign/world/province_layout.h"
#include "campaign/world/world.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/picture/pictures.h"
#include "engine/picture/sprite_sheet.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_slots.h"
#include "generated_tree_fixture.h"
#include "mkmedia/apj_writer.h"
#include "mkmedia/media_tree.h"
#include "platform/files.h"

namespace {

namespace fm = campaign::front_media;
namespace mm = campaign::map_media;

engine::SceneManager& sm() { return engine::SceneManager::Instance(); }

class SelectionMediaTest : public GeneratedTreeTest {
 protected:
  static void SetUpTestSuite() {
    MakeTree("varnholt-front-media-");
    mkmedia::WriteMediaTree(*root_);
  }
  void SetUp() override {
    GeneratedTreeTest::SetUp();
    ASSERT_EQ(engine::InitDisplay(), 1);
    engine::SoundSwitches = 0;
    engine::StartSoundWithoutWorker(&sys().Audio());
    campaign::TheWorld() = campaign::World{};
    campaign::InitNewGameState(campaign::TheWorld());
  }
  void TearDown() override {
    sm().ResetForTests();
    engine::ShutdownSound();
    GeneratedTreeTest::TearDown();
  }
  campaign::KingdomSelectScene* EnterSelection() {
    EXPECT_TRUE(engine::ChangeScene(new campaign::KingdomSelectScene, engine::kModeCampaign, nullptr));
    return dynamic_cast<campaign::KingdomSelectScene*>(sm().Current());
  }
};

TEST_F(SelectionMediaTest, TheSidePanelSheetReadsBackWithEveryPicture) {
  engine::SpriteSheet sheet;
  ASSERT_EQ(engine::LoadSpriteSheet(engine::Media().Data2Bitmap + fm::kSelectSheet, &sheet), 1);
  EXPECT_EQ(sheet.ObjectCount, fm::kSelectSheetObjects);
  ASSERT_GT(sheet.ImageCount, fm::kSelectPanelImage);
  for (int i = 0; i <= fm::kSelectPanelImage; ++i) EXPECT_TRUE(sheet.Images[i].Surface) << i;
  // The panel is wide enough for the columns the scene copies.
  EXPECT_GE(sheet.Images[fm::kSelectPanelImage].Surface->Width(), fm::kSelectPanelRight);
  // The face frame holds the 100 x 125 face with its 6-pixel margin.
  const engine::SpriteObject& face = sheet.Objects[fm::kSelectFaceFrame];
  EXPECT_GE(face.Width, 112);
  EXPECT_GE(face.Height, 137);
  engine::FreeSpriteSheet(&sheet);
}

// Every name the selection opens in the second folder, at the size it relies
// on: the map scene's pictures and sheets again, and the program bitmaps.
TEST_F(SelectionMediaTest, EveryNameTheSelectionOpensIsThere) {
  struct Picture {
    const char* name;
    int width, height;
  };
  for (const Picture& p : {Picture{mm::kSeaPicture, mm::kSeaWidth, mm::kSeaHeight},
                           Picture{mm::kPulsePicture, mm::kSeaWidth, mm::kSeaHeight},
                           Picture{mm::kProvinceOverlay, mm::kOverlayWidth, mm::kOverlayHeight},
                           Picture{mm::kShapePicture, mm::kShapeColumns * mm::kShapeCell,
                                   mm::kShapeRows * mm::kShapeCell}}) {
    auto picture = engine::LoadBitmapSurface(engine::Media().Data2Bitmap + p.name);
    ASSERT_TRUE(picture) << p.name;
    EXPECT_EQ(picture->Width(), p.width) << p.name;
    EXPECT_EQ(picture->Height(), p.height) << p.name;
  }
  struct Sheet {
    const char* name;
    int objects, cells;
  };
  for (const Sheet& s : {Sheet{mm::kProvinceSheet, mm::kProvinceObjectCount, mm::kProvinceObjectCount},
                         Sheet{mm::kOwnerMarkSheet, mm::kProvinceCount, mm::kOwnerMarkCells}}) {
    engine::SpriteSheet sheet;
    ASSERT_EQ(engine::LoadSpriteSheet(engine::Media().Data2Bitmap + s.name, &sheet), 1) << s.name;
    EXPECT_EQ(sheet.ObjectCount, s.objects) << s.name;
    ASSERT_TRUE(sheet.Images[0].Surface) << s.name;
    EXPECT_GE(sheet.Images[0].CellCount, s.cells) << s.name;
    engine::FreeSpriteSheet(&sheet);
  }
  struct Bitmap {
    int resource, width, height;
  };
  for (const Bitmap& b : {Bitmap{mm::kHighlightTileResource, mm::kHighlightTileWidth, mm::kHighlightTileHeight},
                          Bitmap{fm::kStrengthStripResource, fm::kStrengthStripWidth, 5 * fm::kStrengthStripHeight},
                          Bitmap{mm::kSelectionCardResource, mm::kSelectionCardResourceWidth,
                                 mm::kSelectionCardResourceHeight}}) {
    auto bitmap = engine::LoadBitmapSurface(b.resource);
    ASSERT_TRUE(bitmap) << b.resource;
    EXPECT_EQ(bitmap->Width(), b.width) << b.resource;
    EXPECT_GE(bitmap->Height(), b.height) << b.resource;
  }
}

// The selected province's marker runs through its four frames while every
// other stands on the still frame, and the province is drawn differently.
TEST_F(SelectionMediaTest, TheSelectedProvinceRunsItsMarkerAndShowsItsShape) {
  auto* select = EnterSelection();
  ASSERT_NE(select, nullptr);
  ASSERT_EQ(select->Markers()->ObjectCount, campaign::kProvinceCount);
  auto look = [&](int p) {
    const campaign::ProvincePoint m = campaign::ProvinceMarkers[p];
    select->Draw();
    return engine::BackBuffer()->GetPixel(m.x, m.y + 8);
  };
  const uint32_t plain = look(10);
  for (int s : {0, 10, 39}) {
    select->SelectProvince(s);
    for (int p = 0; p < campaign::kProvinceCount; ++p) {
      const engine::SpriteObject& mark = select->Markers()->Objects[p];
      if (p == s) {
        EXPECT_EQ(mark.State, 2) << p;
        ASSERT_EQ(mark.PatternCount, 4) << p;
        for (int f = 0; f < 4; ++f) EXPECT_EQ(mark.Pattern[f], mm::kOwnerPlayerFrames[f]) << p;
      } else {
        EXPECT_NE(mark.State, 2) << s << " " << p;
        ASSERT_EQ(mark.PatternCount, 1) << p;
        EXPECT_EQ(mark.Pattern[0], mm::kOwnerStillFrame) << p;
      }
    }
  }
  select->SelectProvince(10);
  EXPECT_NE(look(10), plain);
}

// The info panel by the selected province carries its lord's small face.
TEST_F(SelectionMediaTest, TheInfoPanelShowsTheLordsSmallFace) {
  auto* select = EnterSelection();
  ASSERT_NE(select, nullptr);
  for (int p : {0, 35}) {
    select->SelectProvince(p);
    select->Draw();
    const int owner = campaign::TheWorld().ProvinceOwners[p];
    auto face = engine::LoadFace(campaign::TheWorld().KingdomTable[owner].members[0], 40);
    ASSERT_TRUE(face);
    const platform::Point at = campaign::InfoPanelPosition(p);
    for (const platform::Point f : {platform::Point{20, 20}, platform::Point{10, 30}})
      EXPECT_EQ(engine::BackBuffer()->GetPixel(at.x + 5 + f.x, at.y + 5 + f.y), face->GetPixel(f.x, f.y)) << p;
  }
}

// The selection draws its map from the second folder alone: hiding the map
// scene's pictures changes nothing, hiding its own leaves the screen black.
TEST_F(SelectionMediaTest, TheSelectionReadsTheMapFromItsOwnFolder) {
  struct Case {
    const std::string& hidden_folder;
    bool drawn;
  };
  for (const Case& c : {Case{engine::Media().Data1Bitmap, true}, Case{engine::Media().Data2Bitmap, false}}) {
    std::vector<std::string> hidden;
    for (const char* name : {mm::kSeaPicture, mm::kPulsePicture, mm::kProvinceOverlay, mm::kShapePicture,
                             mm::kProvinceSheet, mm::kOwnerMarkSheet}) {
      const auto file = engine::ResolveMediaPath(c.hidden_folder + name);
      ASSERT_TRUE(file) << name;
      ASSERT_EQ(std::rename(file->c_str(), (*file + ".away").c_str()), 0) << *file;
      hidden.push_back(*file);
    }
    auto* select = EnterSelection();
    ASSERT_NE(select, nullptr);
    select->Draw();
    // A point of land above the side panel.
    const uint32_t pixel = engine::BackBuffer()->GetPixel(330, 235);
    EXPECT_EQ(pixel != 0, c.drawn) << c.hidden_folder;
    ASSERT_NE(select->Markers(), nullptr);
    EXPECT_EQ(select->Markers()->ObjectCount, c.drawn ? campaign::kProvinceCount : 0) << c.hidden_folder;
    sm().ResetForTests();
    for (const std::string& file : hidden) ASSERT_EQ(std::rename((file + ".away").c_str(), file.c_str()), 0) << file;
  }
}

TEST_F(SelectionMediaTest, ThePiecesStandWhereTheSheetPutsThem) {
  const auto resolved = engine::ResolveMediaPath(engine::Media().Data2Bitmap + fm::kSelectSheet);
  ASSERT_TRUE(resolved);
  const std::string sheet_file = *resolved;
  std::vector<uint8_t> generated;
  ASSERT_TRUE(platform::ReadWholeFile(sheet_file, &generated));

  // The generated sheet: the menu at its frame plus (6, 6), the face inside
  // its frame, the text box inset by 10 and 20.
  engine::SpriteSheet sheet;
  ASSERT_EQ(engine::LoadSpriteSheet(engine::Media().Data2Bitmap + fm::kSelectSheet, &sheet), 1);
  const engine::SpriteObject menu = sheet.Objects[fm::kSelectMenuFrame];
  const engine::SpriteObject box = sheet.Objects[fm::kSelectTextBox];
  const engine::SpriteObject face = sheet.Objects[fm::kSelectFaceFrame];
  engine::FreeSpriteSheet(&sheet);
  auto* select = EnterSelection();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->MenuOrigin(), (platform::Point{menu.StartX + 6, menu.StartY + 6}));
  EXPECT_EQ(select->FacePosition(), (platform::Point{face.StartX + 6, face.StartY + 6}));
  EXPECT_EQ(select->TextArea(), (platform::Rect{box.StartX + 10, box.StartY + 20, box.StartX + box.Width - 10, box.StartY + box.Height - 20}));
  sm().ResetForTests();

  // A sheet that moves every piece moves the menu items and the face with it.
  mkmedia::ApjSheet moved;
  for (const char* file : {"startmenu-menu.BMP", "startmenu-text.BMP", "startmenu-face.BMP", "startmenu-panel.BMP"})
    moved.images.push_back({file, 0, 0});
  const int at[3][4] = {{20, 30, 152, 87}, {200, 10, 300, 90}, {500, 200, 112, 137}};
  for (int k = 0; k < 3; ++k) {
    mkmedia::ApjObject o;
    o.image = k;
    o.start_x = at[k][0], o.start_y = at[k][1], o.width = at[k][2], o.height = at[k][3];
    o.pattern = {0};
    moved.objects.push_back(o);
  }
  const std::vector<uint8_t> bytes = mkmedia::EncodeApj(moved);
  ASSERT_TRUE(platform::WriteWholeFile(sheet_file, bytes));
  select = EnterSelection();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->MenuOrigin(), (platform::Point{26, 36}));
  EXPECT_EQ(select->FacePosition(), (platform::Point{506, 206}));
  EXPECT_EQ(select->TextArea(), (platform::Rect{210, 30, 490, 80}));
  select->OpenMenu(3);
  // Items are the highlight bar's size, a pixel apart.
  for (int i = 0; i < 3; ++i) {
    const platform::Rect r = select->Item(i).rect;
    EXPECT_EQ(r, (platform::Rect{26, 36 + i * (mm::kHighlightTileHeight + 1), 26 + mm::kHighlightTileWidth,
                                 36 + i * (mm::kHighlightTileHeight + 1) + mm::kHighlightTileHeight}))
        << i;
  }
  // The lord's face is drawn at the moved place.
  select->Draw();
  auto lord_face = engine::LoadFace(campaign::TheWorld().KingdomTable[0].members[0], 100);
  ASSERT_TRUE(lord_face);
  EXPECT_EQ(engine::BackBuffer()->GetPixel(506 + 50, 206 + 60), lord_face->GetPixel(50, 60));
  sm().ResetForTests();
  ASSERT_TRUE(platform::WriteWholeFile(sheet_file, generated));
}

}  // namespace
