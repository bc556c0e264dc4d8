#include "engine/media/load_image.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "engine/media/media_folders.h"
#include "engine/media/registry.h"
#include "headless_fixture.h"
#include "media_test_support.h"

namespace {

using media_test::Bmp;

// A 2 x 2 picture, one colour.
std::vector<uint8_t> Plain(uint32_t rgb, bool transformed = false) {
  Bmp b;
  b.palette = {rgb};
  b.transformed = transformed;
  return b.Build();
}

class LoadImageTest : public media_test::MediaTreeTest {
 protected:
  void SetUp() override {
    MediaTreeTest::SetUp();
  }
  void Setup(bool with_disc) {
    if (with_disc) {
      ASSERT_EQ(engine::RegWriteString("SetupType", "Typical"), 1);
      ASSERT_EQ(engine::RegWriteString("SetupSource", (tree_.Root() + "disc/").c_str()), 1);
      tree_.Folder("disc/Varnhl/Data3/Movie");
    }
    ASSERT_EQ(engine::SetupMediaFoldersIn(tree_.Root() + "game/"), 1);
  }
  int Closes() {
    int n = 0;
    platform::Message m;
    while (sys().PeekMessage(&m))
      if (m.kind == platform::MessageKind::kClose) ++n;
    return n;
  }

};

TEST_F(LoadImageTest, FileThenSubstituteThenMessage) {
  Setup(false);
  tree_.File("game/Data1/Bitmap1/Map/Dialog/dialog.BMP", Plain(0x00FF00));
  tree_.File("game/Data1/Bitmap1/Map/Dialog/1074.vhw", Plain(0xFF0000, true));  // d1's substitute
  const std::string dialog = engine::Media().Data1Bitmap + "Map\\Dialog\\";

  auto own = engine::LoadImageFile(dialog + "dialog.BMP", 0, 0, engine::kLoadFromFile);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->GetPixel(0, 0), 0x07E0u);
  auto sub = engine::LoadImageFile(dialog + "d1.BMP", 0, 0, engine::kLoadFromFile);
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->GetPixel(1, 1), 0xF800u);
  EXPECT_TRUE(sys().ShownBoxes().empty());
  EXPECT_EQ(Closes(), 0);

  // d2 has a table row but no substitute file; "nothing" has neither.
  for (const char* name : {"d2.BMP", "nothing.BMP"}) {
    const std::string path = dialog + name;
    EXPECT_FALSE(engine::LoadImageFile(path, 0, 0, engine::kLoadFromFile)) << name;
    ASSERT_FALSE(sys().ShownBoxes().empty());
    const auto& box = sys().ShownBoxes().back();
    EXPECT_EQ(box.caption, platform::ToUtf8("경고"));
    EXPECT_EQ(box.text, platform::ToUtf8("파일 " + path + "(을)를 못읽습니다"));
    EXPECT_EQ(box.buttons, platform::BoxButtons::kOk);
    EXPECT_EQ(Closes(), 1) << name;
  }
}

// A picture read again comes from what was read before only while its file
// keeps the stamp it had then (the same file, size and time, last changed a
// while ago), and each reader gets a copy of its own.
TEST_F(LoadImageTest, APictureReadAgainIsItsFileAsItNowIs) {
  Setup(false);
  const std::string rel = "game/Data1/Bitmap1/Map/banner.BMP";
  const std::string real = tree_.Real(rel);
  auto stamp = [&](time_t moment) {
    const timespec times[2] = {{moment, 0}, {moment, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, real.c_str(), times, 0), 0);
  };
  auto in_place = [&](const std::vector<uint8_t>& bytes) {
    std::ofstream(real, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  auto pixel = [&] {
    auto picture = engine::LoadImageFile(engine::Media().Data1Bitmap + "Map\\banner.BMP", 0, 0, engine::kLoadFromFile);
    return picture ? picture->GetPixel(0, 0) : 0xDEADu;
  };
  tree_.File(rel, Plain(0x00FF00));
  stamp(1000000000);
  auto first = engine::LoadImageFile(engine::Media().Data1Bitmap + "Map\\banner.BMP", 0, 0, engine::kLoadFromFile);
  ASSERT_TRUE(first);
  first->SetPixel(0, 0, 0x001F);
  // Rewritten to the same size and given back its time: the stamp says
  // unchanged, so what was read before comes back, as it was read.
  in_place(Plain(0xFF0000));
  stamp(1000000000);
  EXPECT_EQ(pixel(), 0x07E0u);
  // The same rewrite at another moment is read anew.
  stamp(1000000001);
  EXPECT_EQ(pixel(), 0xF800u);
  // A file written a moment ago is read every time.
  tree_.File(rel, Plain(0x0000FF));
  EXPECT_EQ(pixel(), 0x001Fu);
  in_place(Plain(0x00FF00));
  EXPECT_EQ(pixel(), 0x07E0u);
  // Another size, or another file in its place.
  {
    Bmp wide;
    wide.width = 4;
    wide.palette = {0xFFFFFF};
    tree_.File(rel, wide.Build());
  }
  stamp(1000000001);
  EXPECT_EQ(pixel(), 0xFFFFu);
  EXPECT_TRUE(sys().ShownBoxes().empty());
}

TEST_F(LoadImageTest, DamagedPictureFailsLikeAMissingOne) {
  Setup(false);
  std::vector<uint8_t> bad = Plain(0x00FF00);
  media_test::Put32(bad, 14 + 32, 100000);  // colour count
  tree_.File("game/Data1/Bitmap1/bad.BMP", bad);
  EXPECT_FALSE(engine::LoadImageFile(engine::Media().Data1Bitmap + "bad.BMP", 0, 0, engine::kLoadFromFile));
  EXPECT_EQ(sys().ShownBoxes().size(), 1u);
  EXPECT_EQ(Closes(), 1);
}

TEST_F(LoadImageTest, DiscPromptOnlyForPicturesOnTheDisc) {
  Setup(true);
  // Data3 lies on the disc after a typical installation, Data1 beside the program.
  const std::string on_disc = engine::Media().Data3Bitmap + "x.BMP";
  const std::string local = engine::Media().Data1Bitmap + "x.BMP";

  sys().QueueBoxAnswer(platform::BoxAnswer::kCancel);
  EXPECT_FALSE(engine::LoadImageFile(on_disc, 0, 0, engine::kLoadFromFile));
  ASSERT_EQ(sys().ShownBoxes().size(), 1u);
  EXPECT_EQ(sys().ShownBoxes()[0].buttons, platform::BoxButtons::kOkCancel);
  EXPECT_EQ(sys().ShownBoxes()[0].text,
            platform::ToUtf8("Varnholt의 CD-ROM을 " + tree_.Root() + "disc/드라이브에 넣어주십시오"));
  EXPECT_EQ(Closes(), 1);

  // OK reads once more; still missing: null, and the game goes on.
  sys().QueueBoxAnswer(platform::BoxAnswer::kOk);
  EXPECT_FALSE(engine::LoadImageFile(on_disc, 0, 0, engine::kLoadFromFile));
  EXPECT_EQ(sys().ShownBoxes().size(), 2u);
  EXPECT_EQ(Closes(), 0);

  // Every path here starts with "/": a local picture gets the read error,
  // never the disc prompt.
  EXPECT_FALSE(engine::LoadImageFile(local, 0, 0, engine::kLoadFromFile));
  ASSERT_EQ(sys().ShownBoxes().size(), 3u);
  EXPECT_EQ(sys().ShownBoxes()[2].buttons, platform::BoxButtons::kOk);
  EXPECT_EQ(Closes(), 1);

  // A picture that is on the disc loads from it.
  tree_.File("disc/Varnhl/Data3/Bitmap3/x.BMP", Plain(0x0000FF));
  auto pic = engine::LoadImageFile(on_disc, 0, 0, engine::kLoadFromFile);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->GetPixel(0, 0), 0x001Fu);
}

TEST_F(LoadImageTest, SizeAndKind) {
  Setup(false);
  tree_.File("game/Data1/Bitmap1/p.BMP", Plain(0x00FF00));
  const std::string path = engine::Media().Data1Bitmap + "p.BMP";
  auto big = engine::LoadImageFile(path, 6, 4, engine::kLoadFromFile);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->Width(), 6);
  EXPECT_EQ(big->Height(), 4);
  EXPECT_EQ(big->GetPixel(5, 3), 0x07E0u);
  auto wide = engine::LoadImageFile(path, 5, 0, engine::kLoadFromFile);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->Width(), 5);
  EXPECT_EQ(wide->Height(), 2);
  auto section = engine::LoadImageFile(path, 0, 0, engine::kLoadFromFile | engine::kCreateDibSection);
  ASSERT_TRUE(section);
  EXPECT_EQ(section->Format().bits, 32);
  EXPECT_EQ(platform::ColorFromPixel(section->Format(), section->GetPixel(0, 0)), platform::Rgb(0, 255, 0));
}

TEST_F(LoadImageTest, ProgramResources) {
  Setup(false);
  tree_.File("game/Resource/135.BMP", Plain(0xFFFF00));
  auto res = engine::LoadImageFile("135", 0, 0, 0);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->GetPixel(0, 0), 0xFFE0u);
  // A missing resource is quietly null.
  EXPECT_FALSE(engine::LoadImageFile("136", 0, 0, 0));
  EXPECT_TRUE(sys().ShownBoxes().empty());
  EXPECT_EQ(Closes(), 0);
}

}  // namespace
